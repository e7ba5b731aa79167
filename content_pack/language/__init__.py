"""The content languages: codes, alphabets, how letters are spoken, and every text in them."""
