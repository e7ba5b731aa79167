"""The checker: a written pack against what the game reads."""
