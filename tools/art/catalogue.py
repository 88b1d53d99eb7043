"""Gridora's item catalogue: one place that lists every item with its shop data and picture.

tools/art/build_art.py draws the pictures and writes assets/data/items.json, chests.json and
themes.json from these lists, so a name in a table always has its picture.
"""

# (name, rarity, price, level unlock, quantity, available in shop, lootable, hidden)
CATS = [
    ("dummy_cat", "COMMON", 0, 0, 1, False, False, True),
    ("mewlor_classic", "OWNED", 0, 0, 1, False, False, False),
    ("tuxedo_tom", "COMMON", 400, 2, 1, True, True, False),
    ("snow_puff", "COMMON", 450, 3, 1, True, True, False),
    ("smoky_grey", "COMMON", 500, 4, 1, True, True, False),
    ("siamese_sky", "RARE", 900, 6, 1, True, True, False),
    ("calico_patch", "RARE", 1000, 8, 1, True, True, False),
    ("shadow_black", "RARE", 1100, 10, 1, True, True, False),
    ("cream_biscuit", "EPIC", 1600, 12, 1, True, True, False),
    ("lilac_dream", "EPIC", 2000, 15, 1, True, True, False),
    ("cosmic_cat_premium", "LEGENDARY", 3500, 20, 1, True, False, True),
    ("golden_sun", "LEGENDARY", 4000, 25, 1, True, True, False),
]

HATS = [
    ("empty", "OWNED", 0, 0, 1, False, False, False),
    ("painter_classic", "OWNED", 0, 0, 1, False, False, False),
    ("party_hat", "COMMON", 200, 1, 1, True, True, False),
    ("beanie_knit", "COMMON", 250, 2, 1, True, True, False),
    ("baseball_cap", "COMMON", 300, 3, 1, True, True, False),
    ("flower_crown", "COMMON", 350, 4, 1, True, True, False),
    ("chef_hat", "RARE", 600, 5, 1, True, True, False),
    ("top_hat", "RARE", 700, 6, 1, True, True, False),
    ("cowboy_hat", "RARE", 750, 8, 1, True, True, False),
    ("pirate_hat", "RARE", 800, 9, 1, True, True, False),
    ("santa_hat", "EPIC", 1200, 10, 1, True, True, False),
    ("wizard_hat", "EPIC", 1400, 12, 1, True, True, False),
    ("witch_hat", "EPIC", 1500, 14, 1, True, True, False),
    ("viking_helmet", "EPIC", 1600, 16, 1, True, True, False),
    ("crown_premium", "LEGENDARY", 3000, 20, 1, True, False, True),
    ("halo_angel", "LEGENDARY", 3500, 25, 1, True, True, False),
]

GLASSES = [
    ("empty", "OWNED", 0, 0, 1, False, False, False),
    ("round_glasses", "COMMON", 200, 1, 1, True, True, False),
    ("nerd_glasses", "COMMON", 250, 2, 1, True, True, False),
    ("sunglasses", "COMMON", 300, 3, 1, True, True, False),
    ("heart_glasses", "RARE", 600, 5, 1, True, True, False),
    ("star_glasses", "RARE", 700, 7, 1, True, True, False),
    ("monocle", "RARE", 800, 9, 1, True, True, False),
    ("ski_goggles", "EPIC", 1300, 12, 1, True, True, False),
    ("venitian_mask", "EPIC", 1500, 15, 1, True, True, False),
    ("diamond_glasses_premium", "LEGENDARY", 3000, 20, 1, True, False, True),
]

COLLARS = [
    ("collar_none", "OWNED", 0, 0, 1, False, False, False),
    ("collar_black", "OWNED", 0, 0, 1, False, False, False),
    ("collar_red_bell", "COMMON", 200, 1, 1, True, True, False),
    ("collar_blue_tag", "COMMON", 250, 2, 1, True, True, False),
    ("collar_green_leaf", "COMMON", 300, 3, 1, True, True, False),
    ("young_star_collar", "RARE", 600, 5, 1, True, True, False),
    ("collar_flower", "RARE", 700, 7, 1, True, True, False),
    ("star_collar", "RARE", 800, 9, 1, True, True, False),
    ("collar_pearls", "EPIC", 1200, 11, 1, True, True, False),
    ("scarf_winter", "EPIC", 1400, 13, 1, True, True, False),
    ("collar_gold_premium", "LEGENDARY", 3000, 20, 1, True, False, True),
]

BOXES = [
    ("paper_craft", "OWNED", 0, 0, 1, False, False, False),
    ("gift_box", "COMMON", 300, 2, 1, True, False, False),
    ("wooden_crate", "COMMON", 400, 3, 1, True, False, False),
    ("flower_pot", "RARE", 800, 6, 1, True, False, False),
    ("wicker_basket", "RARE", 700, 5, 1, True, False, False),
    ("teacup_box", "RARE", 900, 8, 1, True, False, False),
    ("paint_bucket", "EPIC", 1400, 12, 1, True, False, False),
    ("suitcase_box", "EPIC", 1600, 15, 1, True, False, False),
    ("treasure_box_premium", "LEGENDARY", 3200, 20, 1, True, False, True),
]

FOODS = [
    ("food_fish_blue", "CONSO", 20, 0, 3, True, True, False),
    ("food_sardine", "CONSO", 30, 0, 4, True, True, False),
    ("food_shrimp", "CONSO", 40, 2, 3, True, True, False),
    ("food_milk_bowl", "CONSO", 40, 3, 2, True, True, False),
    ("food_salmon_sushi", "CONSO", 60, 5, 2, True, True, False),
    ("food_cheese", "CONSO", 50, 4, 3, True, True, False),
    ("food_chicken_leg", "CONSO", 70, 6, 2, True, True, False),
    ("food_fish_cookie", "CONSO", 30, 1, 5, True, True, False),
    ("food_tuna_can", "CONSO", 90, 8, 2, True, True, False),
]

COINS = [
    ("coins_small", "CONSO", 0, 0, 150, False, True, True),
    ("coins_medium", "CONSO", 0, 0, 450, False, True, True),
    ("coins_big", "CONSO", 0, 5, 1200, False, True, True),
]

BRUSHES = [
    ("brush_single", "BRUSH", 0, 0, 1, False, True, True),
    ("brush_few", "BRUSH", 0, 0, 3, False, True, True),
    ("brush_many", "BRUSH", 0, 5, 6, False, True, True),
]

# Themes: light, dark, button, cat background, completion colours (#RRGGBBAA) and accents
# used only for drawing the header, frame and label.
THEMES = [
    dict(name="default", rarity="OWNED", price=0, level=0,
         light="#FFF6E8FF", dark="#4B3A3AFF", button="#FF7A6BFF", cat_bg="#FFE3BFFF", completion="#7FD6B0FF",
         header=("#FF9A7A", "#FF7A6B"), frame="#E0A36A", label="#FFD166"),
    dict(name="night_sky", rarity="RARE", price=800, level=4,
         light="#2E3152FF", dark="#F2EEFFFF", button="#8A7CF0FF", cat_bg="#3F4370FF", completion="#FFD166FF",
         header=("#4A4F9C", "#343779"), frame="#6B62C8", label="#8A7CF0"),
    dict(name="mint_garden", rarity="COMMON", price=500, level=2,
         light="#F0FBF5FF", dark="#2F5A4AFF", button="#3FB8AFFF", cat_bg="#CDEFE0FF", completion="#FF9EC4FF",
         header=("#7FD6B0", "#3FB8AF"), frame="#6CC24A", label="#7FD6B0"),
    dict(name="lavender_field", rarity="COMMON", price=500, level=3,
         light="#F7F2FFFF", dark="#4A3A6AFF", button="#9F7AEAFF", cat_bg="#E3D8FAFF", completion="#FFD166FF",
         header=("#C3ACF7", "#9F7AEA"), frame="#8A5CC2", label="#C3ACF7"),
    dict(name="ocean_breeze", rarity="RARE", price=900, level=6,
         light="#EEF8FFFF", dark="#23456BFF", button="#4D8DF7FF", cat_bg="#CFE8FBFF", completion="#FFA94DFF",
         header=("#6EC6FF", "#4D8DF7"), frame="#3F7FC4", label="#6EC6FF"),
    dict(name="sunset_glow", rarity="EPIC", price=1500, level=10,
         light="#FFF1E6FF", dark="#5A2E3AFF", button="#F0524FFF", cat_bg="#FFD2B8FF", completion="#8A5CC2FF",
         header=("#FFA94D", "#F0524F"), frame="#D0603A", label="#FFA94D"),
    dict(name="sakura_bloom", rarity="EPIC", price=1500, level=12,
         light="#FFF3F7FF", dark="#6A3A50FF", button="#FF7FAFFF", cat_bg="#FFDDE9FF", completion="#6CC24AFF",
         header=("#FFB8D2", "#FF7FAF"), frame="#E0709A", label="#FFB8D2"),
    dict(name="forest_moss", rarity="RARE", price=900, level=8,
         light="#F3F7EEFF", dark="#2E4A2EFF", button="#5C9E47FF", cat_bg="#D9EBCFFF", completion="#FFC94AFF",
         header=("#8CC46A", "#5C9E47"), frame="#8A6A3A", label="#8CC46A"),
    dict(name="starlight_gold", rarity="LEGENDARY", price=3000, level=20,
         light="#FFF8E1FF", dark="#3A2E5AFF", button="#E8A221FF", cat_bg="#FFE9A0FF", completion="#8A5CC2FF",
         header=("#FFD166", "#E8A221"), frame="#C9962E", label="#FFD166"),
]

# Chest kinds (index = kind) with the drop class of each of their three item slots.
CHEST_KINDS = [
    ("chest_wood", ["drop_conso", "drop_conso", "drop_item"]),
    ("chest_gold", ["drop_conso", "drop_item", "drop_item_good"]),
    ("chest_crystal", ["drop_item", "drop_item_good", "drop_item_best"]),
]

DROP_CLASSES = [
    ("drop_conso", [("CONSO", 70), ("BRUSH", 30)]),
    ("drop_item", [("COMMON", 65), ("RARE", 28), ("EPIC", 6), ("LEGENDARY", 1)]),
    ("drop_item_good", [("COMMON", 30), ("RARE", 45), ("EPIC", 20), ("LEGENDARY", 5)]),
    ("drop_item_best", [("RARE", 40), ("EPIC", 45), ("LEGENDARY", 15)]),
]

ACHIEVEMENTS = ["PERFECT", "YOUNG_TALENT", "CONFIRMED_ARTIST", "GREAT_ARTIST", "MASTER", "SPEED_PAINTING",
                "IMPLACABLE_LOGIC", "SEE_YOU_DORVEL", "ADDICTED", "SARDINOVORE", "GOLD_MINER", "FASHION_VICTIM",
                "FRESCOHOLIC", "YUMMY", "BANKER", "TOP_HUNDRED", "IMPRESSIVE", "CHAPARDEUR"]
