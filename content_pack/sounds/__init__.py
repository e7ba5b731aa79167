"""What the game plays: voices (synthesised or recorded), designed effects and music, and tools to listen."""
