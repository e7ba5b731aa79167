"""The picture items of the catalogue and the MainData.json records made of them."""
