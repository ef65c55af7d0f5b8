"""Builders for the game's repetitive content assets; tools/make_assets.py runs them."""
