"""The Find Me characters: drawn, rigged, animated, written as skeleton files, and pictures to look at."""
