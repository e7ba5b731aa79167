"""Our own drawings (buttons, backgrounds, props, a few items in items/) and the emoji recoloured."""
