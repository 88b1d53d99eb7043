#!/usr/bin/env python3
"""Builds texts.json, the text database packed with the game: one row per key with the
Chinese text in "Sp" (shown by default) and the English text in "En". Run from any folder:
    python3 assets/data/texts_build.py
Painting names of the packed levels live beside the levels and are merged at start."""
import json
import os

ROWS = []


def add(key, en, zh, fr=""):
    ROWS.append({"Name": key, "En": en, "Sp": zh, "Fr": fr})


# Popups and dialogues.
add("congratulation", "Well done!", "太棒了！", "Bravo !")
add("pause_title", "Paused", "暂停", "Pause")
add("apply_hypo", "Keep the cells of this hypothesis?", "保留这次假设涂的格子吗？", "Garder les cases de cette hypothèse ?")
add("erase_painting", "Start this painting again? Its level times will be cleared.", "重新开始这幅画吗？关卡用时会被清除。")
add("accept_erase", "Erase all your progress? This cannot be undone.", "删除全部进度吗？此操作无法撤销。")
add("use_coins_validation", "Spend @ coins on this item?", "花 @ 金币购买这件物品吗？")
add("info_reinitOldSave", "Bring back the progress of the previous version? Paintings and achievements return to their old state; coins and items stay.",
    "恢复旧版本的进度吗？画作和成就会回到旧状态，金币和物品保留。")
add("info_connectedgridora", "You are signed in to Gridora.", "你已登录 Gridora。")
add("connexion_show", "Sign in to keep your progress safe.", "登录后进度更安全。")
add("credits", "Credits", "制作人员")
add("support", "Support", "客服支持")
add("thanks", "Thank you", "特别鸣谢")
add("Hey_listen", "Hey, listen!", "嘿，听我说！")
add("no_msg", "No news for now.", "暂时没有新消息。")

# Chest titles.
add("gallery_finished", "Gallery complete!", "画廊完成！")
add("difficulty_finished", "Difficulty complete!", "本难度全部完成！")
add("fresco_finished", "Fresco complete!", "壁画完成！")
add("year_finished", "Year complete!", "年度画廊完成！")
add("dorvel_over", "Weekly painting complete!", "本周画作完成！")
add("first_new_level", "Level @! Here is your first chest.", "升到 @ 级！送你第一个宝箱。")
add("new_level", "Level @ reached!", "升到 @ 级！")
add("chest_wood", "Wooden chest", "木宝箱")
add("chest_gold", "Golden chest", "金宝箱")

# Tutorial and the cat's lines.
add("tuto1", "Pick a pencil, then tap cells to colour them.", "选一支彩笔，再点格子上色。")
add("tuto2", "Each number tells how many cells of its colour the line holds.", "每个数字表示这一行里该颜色的格子数。")
add("tuto3", "A framed number means those cells touch in one block.", "带框的数字表示这些格子连成一块。")
add("tuto4", "Finish the paintings of a gallery to open the next one.", "完成一个画廊的画作，就能解锁下一个。")
add("tuto5", "Not sure? Switch on the hypothesis and try freely.", "拿不准？打开假设模式随便试试。")
add("tuto6", "The magic brush paints a whole line and column for you.", "魔法画笔会帮你画好整行和整列。")
add("tuto_old_player_1", "Welcome back! Your @ sardines earn you @ coins.", "欢迎回来！你的 @ 条沙丁鱼换来 @ 金币。")
add("tuto_old_player_2", "A gift for a loyal painter!", "送给老朋友的礼物！")
add("synchro_ok", "All levels are up to date.", "关卡已全部更新。")
add("meow", "Meow!", "喵～")
add("no_more_chest", "No chests left.", "宝箱都开完啦。")
add("one_chest", "One chest is waiting for you!", "还有一个宝箱等你打开！")
add("number_of_chests", "@ chests are waiting for you!", "还有 @ 个宝箱等你打开！")
add("sound_on", "Sound on", "音效开")
add("sound_off", "Sound off", "音效关")
add("music_on", "Music on", "音乐开")
add("music_off", "Music off", "音乐关")
add("touch_me_for_custo", "Tap me to dress me up!", "点我换装！")
add("choose_theme", "Pick a colour theme.", "选一个颜色主题。")
add("feed_the_cat", "I'm hungry!", "我饿了！")
add("complete_allfields", "Please fill in every field.", "请填写所有栏目。")
add("accept_policy", "Please accept the privacy policy.", "请同意隐私政策。")
add("short_password", "That password is too short.", "密码太短了。")
add("password_match", "Passwords match.", "两次密码一致。")
add("password_notmatch", "Passwords do not match.", "两次密码不一致。")
add("menu_sign_in", "Sign in", "登录")
add("connexion_why", "With an account your paintings, coins and cat come along to a new phone.", "有了账号，换新手机时画作、金币和猫咪都会跟着你。")
add("menu_register", "Create account", "注册账号")
add("menu_forgot_password", "Forgot password?", "忘记密码？")
add("menu_accept_policy", "I accept the privacy policy", "我同意隐私政策")
add("field_email", "E-mail", "电子邮箱")
add("field_password", "Password", "密码")
add("field_password_again", "Password again", "再次输入密码")
add("field_username", "User name", "用户名")

# Buttons, labels and screens.
add("wait_for_synchro", "Updating…", "更新中…")
add("gallery_locked", "Locked", "未解锁")
add("button_locked", "Reach level 5", "5 级解锁")
add("button_classicLocked", "Finish every classic painting", "完成全部经典画作后解锁")
add("menu_dorvel", "Weekly painting", "每周画作")
add("next_dorvel", "New painting soon", "新画作即将上线")
add("week", "Week", "周")
add("time_left", "Time left:", "剩余：")
add("day_label", "d", "天")
add("hour_label", "h", "时")
add("minute_label", "m", "分")
add("second_label", "s", "秒")
add("error_connection", "No connection", "网络未连接")
add("save_failed", "Your progress cannot be saved: the device is full.", "无法保存进度：设备存储空间已满。")
add("need_connection", "Connect to the internet to see the leaderboards.", "联网后才能查看排行榜。")
add("std_dorvelboard", "Weekly leaderboard", "每周排行榜")
add("unranked_msg", "Not ranked yet", "暂无排名")
add("already_own", "Already owned", "已拥有")
add("new", "New!", "新！")
add("ShareText", "Look at the painting I finished in Gridora!", "看看我在 Gridora 完成的画作！")
add("share_saved_to", "Picture saved to @", "图片已保存到 @")
add("coins_pack_1", "Free coins", "免费金币")
add("coins_pack_1_desc", "Watch a short video to earn coins.", "看一段短视频赚金币。")
for k, n in enumerate([3, 10, 25, 100], start=1):
    add(f"brushes_pack_{k}", f"{n} magic brushes", f"{n} 支魔法画笔")
    add(f"brushes_pack_{k}_desc", f"Each brush paints a whole line and column.", "每支画笔可画好整行和整列。")

# Difficulties and galleries (arrays: element d + 1 names difficulty d).
difficulties = [("Easy", "简单"), ("Medium", "中等"), ("Hard", "困难"), ("Expert", "专家"),
                ("Bonus I", "奖励 I"), ("Bonus II", "奖励 II"), ("Bonus III", "奖励 III")]
add("difficulty_name_0", "Difficulty", "难度")
for i, (en, zh) in enumerate(difficulties, start=1):
    add(f"difficulty_name_{i}", en, zh)
for key, (en, zh) in zip(["easy", "medium", "hard", "expert", "bonus1", "bonus2", "bonus3"], difficulties):
    add(key, en, zh)
add("year_difficulty_name_0", "Years", "年度")
add("year_difficulty_name_1", "Years", "年度")
add("year_gallery_name_0", "Year", "年度")
for y in range(1, 9):
    add(f"year_gallery_name_{y}", str(2013 + y), f"{2013 + y}年")
add("fresco_difficulty_name_0", "Frescos", "壁画")
add("fresco_difficulty_name_1", "Frescos", "壁画")
add("dorvel_difficulty_name_0", "Weekly", "每周")
add("dorvel_difficulty_name_1", "Weekly", "每周")
# Fresco titles are the names the level pipeline gives the scenes it composes, so a title always
# names the picture it stands over.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels-src", "painting_names.json"),
          encoding="utf-8") as names:
    frescos = sorted((int(r["key"].rsplit("_", 1)[1]), r["en"], r["zh"]) for r in json.load(names)
                     if r["key"].startswith("painting_fresco_"))
for index, en, zh in frescos:
    add(f"fresco_title_{index + 1}", en, zh)
for y in range(1, 9):
    for w in range(1, 53):
        add(f"years_painting_title_{y}_{w}", f"{2013 + y} · Week {w}", f"{2013 + y} · 第{w}周")
# Names for the years the server may name beyond the authored ones: calendar year, then week.
add("week_painting_title", "@ · Week @", "@ · 第@周")
add("year_gallery_title", "@", "@年")

# Painting groups, statistics and leaderboards.
add("stat_title", "Statistics", "统计")
add("stat_achievements", "Achievements", "成就")
add("stat_stars", "Stars", "星星")
add("stat_play_time", "Play time", "游戏时长")
add("stat_items", "Items owned", "拥有的物品")
add("stat_collection_value", "Collection value", "收藏价值")
add("stat_coins_earned", "Coins earned", "赚到的金币")
add("stat_tile_coins", "Coins on tiles", "格子上的金币")
add("stat_magic_tiles", "Golden tiles", "金色格子")
add("stat_fish", "Fish eaten", "吃掉的鱼")
add("stat_previous_week", "Last week", "上周")
add("stat_rank", "Weekly rank", "每周排名")
add("stat_epic", "Epic", "史诗")
add("stat_total", "All", "全部")
add("stat_cats", "Cats", "猫咪")
add("stat_hats", "Hats", "帽子")
add("stat_collars", "Collars", "项圈")
add("stat_boxes", "Boxes", "箱子")
add("stat_themes", "Themes", "主题")
add("online_boards_unavailable", "Online leaderboards are not available here: only your own time is shown.",
    "此处无法使用在线排行榜：只显示你自己的用时。")

# Achievements: title and description, numbered from 1.
achievements = [
    ("Perfect", "Win a painting with three stars.", "完美", "以三星完成一幅画。"),
    ("Young talent", "Finish every painting of a gallery.", "初露锋芒", "完成一个画廊的所有画作。"),
    ("Confirmed artist", "Finish every painting of a difficulty.", "实力画家", "完成一个难度的所有画作。"),
    ("Great artist", "Finish every classic level.", "伟大画家", "完成全部经典关卡。"),
    ("Master", "Earn every star of the classic paintings.", "大师", "拿下经典画作的全部星星。"),
    ("Speed painting", "Finish a 15 × 10 level in one minute.", "速绘", "一分钟内完成 15×10 关卡。"),
    ("Implacable logic", "Finish a 15 × 10 level without a mistake.", "无懈可击", "零失误完成 15×10 关卡。"),
    ("See you next week", "Finish a weekly painting.", "下周见", "完成一幅每周画作。"),
    ("Addicted", "Finish many weekly paintings.", "欲罢不能", "完成多幅每周画作。"),
    ("Sardinivore", "Collect a huge pile of sardines.", "沙丁鱼控", "攒下一大堆沙丁鱼。"),
    ("Gold miner", "Catch many coins in a single level.", "淘金者", "在一关中抓到很多金币。"),
    ("Fashion victim", "Buy an item for your cat.", "时尚达人", "为猫咪买一件物品。"),
    ("Frescoholic", "Finish a fresco.", "壁画迷", "完成一幅壁画。"),
    ("Yummy", "Feed your cat plenty of treats.", "真好吃", "喂猫咪吃很多零食。"),
    ("Banker", "Earn a fortune in coins.", "银行家", "赚到一大笔金币。"),
    ("Top hundred", "Reach the top hundred of the weekly board.", "百强", "进入每周排行榜前一百。"),
    ("Impressive", "Reach a high player level.", "令人惊叹", "达到很高的玩家等级。"),
    ("Pilferer", "Catch many golden tiles.", "顺手牵羊", "抓到很多金色格子。"),
]
for i, (en, en_d, zh, zh_d) in enumerate(achievements, start=1):
    add(f"Achievements_title_{i}", en, zh)
    add(f"Achievements_description_{i}", en_d, zh_d)

# Menu frame: launch screen, title menu, header, options, popup buttons.
add("menu_tap_to_start", "Tap to start", "点击开始")
add("menu_basic", "Galleries", "画廊")
add("menu_years", "Year paintings", "年度画作")
add("menu_fresco", "Frescos", "壁画")
add("menu_continue", "Continue", "继续")
add("menu_continue_hint", "Pick up where you left off", "从上次离开的地方继续")
add("menu_progress", "Progress", "总进度")
add("menu_options", "Options", "设置")
add("menu_shop", "Shop", "商店")
add("shop_wardrobe", "Wardrobe", "衣橱")
add("shop_coins", "Coins", "金币")
add("shop_brushes", "Magic brushes", "魔法画笔")
add("menu_home", "Home", "主页")
add("menu_stats", "Statistics", "统计")
add("menu_levels", "Levels", "关卡")
add("menu_level_number", "Level @", "第 @ 关")
add("menu_sound", "Sound effects", "音效")
add("menu_music", "Music", "音乐")
add("menu_language", "Language", "语言")
add("menu_chinese", "中文", "中文")
add("menu_english", "English", "English")
add("menu_color_blind", "Colour-blind patterns", "色盲图案")
add("menu_recolor", "Paint over cells", "覆盖涂色")
add("menu_coin_hint", "Hide coin hints", "隐藏金币提示")
add("menu_battery", "Battery saver", "省电模式")
add("menu_notch", "Notch screen layout", "刘海屏布局")
add("menu_news", "News", "消息")
add("menu_website", "Website", "官网")
add("menu_privacy", "Privacy", "隐私政策")
add("menu_reimport", "Old progress", "旧版进度")
add("menu_redownload", "Update levels", "更新关卡")
add("menu_random_play", "Random play", "随机玩法")
add("menu_random_level", "Random level", "随机关卡")
add("menu_random_level_hint", "One level picked at random", "随机挑选一个关卡")
add("menu_timed_run", "Timed run", "限时挑战")
add("menu_timed_run_hint", "Solve as many as you can before time runs out", "在时间耗尽前尽量多解")
add("menu_erase", "Erase progress", "删除进度")
add("menu_ok", "OK", "好的")
add("menu_no", "No", "不要")
add("menu_cancel", "Cancel", "取消")
add("menu_resume", "Resume", "继续")
add("menu_restart", "Restart", "重来")
add("menu_quick_settings", "Settings", "设置")
add("menu_quick_cat", "Cat", "猫咪")
add("menu_quick_theme", "Themes", "主题")
add("menu_quick_feed", "Feed", "喂食")
add("menu_quick_chests", "Chests", "宝箱")
add("chest_shelf_empty", "No chests yet: level-ups and finished galleries bring them.", "还没有宝箱：升级和完成画廊都能得到宝箱。")
add("chest_video", "Watch a video: a chest", "看视频：得宝箱")
add("menu_quick_photo", "Photo", "拍照")
add("menu_empty_section", "Nothing here yet.", "这里暂时还是空的。")
add("menu_team_text", "Gridora is made by a small team who love cats, colours and puzzles.", "Gridora 由一个热爱猫咪、色彩和谜题的小团队制作。")
add("menu_support_text", "Something wrong? Write to us and we will help.", "遇到问题？给我们写信，我们会帮你。")
add("menu_write_to_us", "Write to us", "给我们写信")

# Item names (the item key is its text key).
items = {
    "dummy_cat": ("Mystery cat", "神秘猫"), "mewlor_classic": ("Mewlor", "喵乐"), "tuxedo_tom": ("Tuxedo Tom", "礼服汤姆"),
    "snow_puff": ("Snow Puff", "雪球"), "smoky_grey": ("Smoky", "烟灰"), "siamese_sky": ("Siamese Sky", "暹罗天空"),
    "calico_patch": ("Calico", "三花"), "shadow_black": ("Shadow", "暗影"), "cream_biscuit": ("Biscuit", "奶油饼干"),
    "lilac_dream": ("Lilac Dream", "紫丁香"), "cosmic_cat_premium": ("Cosmic cat", "宇宙猫"), "golden_sun": ("Golden Sun", "金色太阳"),
    "empty": ("Nothing", "无"), "painter_classic": ("Painter's beret", "画家贝雷帽"), "party_hat": ("Party hat", "派对帽"),
    "beanie_knit": ("Knitted beanie", "针织帽"), "baseball_cap": ("Baseball cap", "棒球帽"), "flower_crown": ("Flower crown", "花环"),
    "chef_hat": ("Chef's hat", "厨师帽"), "top_hat": ("Top hat", "高礼帽"), "cowboy_hat": ("Cowboy hat", "牛仔帽"),
    "pirate_hat": ("Pirate hat", "海盗帽"), "santa_hat": ("Santa hat", "圣诞帽"), "wizard_hat": ("Wizard hat", "巫师帽"),
    "witch_hat": ("Witch hat", "女巫帽"), "viking_helmet": ("Viking helmet", "维京头盔"), "crown_premium": ("Royal crown", "皇冠"),
    "halo_angel": ("Angel halo", "天使光环"), "round_glasses": ("Round glasses", "圆框眼镜"), "nerd_glasses": ("Nerd glasses", "书呆子眼镜"),
    "sunglasses": ("Sunglasses", "墨镜"), "heart_glasses": ("Heart glasses", "爱心眼镜"), "star_glasses": ("Star glasses", "星星眼镜"),
    "monocle": ("Monocle", "单片眼镜"), "ski_goggles": ("Ski goggles", "滑雪镜"), "venitian_mask": ("Venetian mask", "威尼斯面具"),
    "diamond_glasses_premium": ("Diamond glasses", "钻石眼镜"), "collar_none": ("No collar", "无项圈"), "collar_black": ("Black collar", "黑项圈"),
    "collar_red_bell": ("Red bell collar", "红铃铛项圈"), "collar_blue_tag": ("Blue tag collar", "蓝牌项圈"),
    "collar_green_leaf": ("Leaf collar", "绿叶项圈"), "young_star_collar": ("Rising star collar", "新星项圈"),
    "collar_flower": ("Flower collar", "花朵项圈"), "star_collar": ("Star collar", "星星项圈"), "collar_pearls": ("Pearl collar", "珍珠项圈"),
    "scarf_winter": ("Winter scarf", "冬日围巾"), "collar_gold_premium": ("Gold collar", "黄金项圈"), "paper_craft": ("Cardboard box", "纸箱"),
    "gift_box": ("Gift box", "礼物盒"), "wooden_crate": ("Wooden crate", "木箱"), "flower_pot": ("Flower pot", "花盆"),
    "wicker_basket": ("Wicker basket", "藤篮"), "teacup_box": ("Teacup", "茶杯"), "paint_bucket": ("Paint bucket", "油漆桶"),
    "suitcase_box": ("Suitcase", "行李箱"), "treasure_box_premium": ("Treasure chest", "宝藏箱"), "food_fish_blue": ("Blue fish", "蓝鱼"),
    "food_sardine": ("Sardine", "沙丁鱼"), "food_shrimp": ("Shrimp", "虾"), "food_milk_bowl": ("Bowl of milk", "一碗牛奶"),
    "food_salmon_sushi": ("Salmon sushi", "三文鱼寿司"), "food_cheese": ("Cheese", "奶酪"), "food_chicken_leg": ("Chicken leg", "鸡腿"),
    "food_fish_cookie": ("Fish cookie", "小鱼饼干"), "food_tuna_can": ("Can of tuna", "金枪鱼罐头"), "coins_small": ("A few coins", "少量金币"),
    "coins_medium": ("Bag of coins", "一袋金币"), "coins_big": ("Pile of coins", "一堆金币"), "brush_single": ("Magic brush", "魔法画笔"),
    "brush_few": ("Magic brushes", "几支魔法画笔"), "brush_many": ("Box of magic brushes", "一盒魔法画笔"), "default": ("Classic", "经典"),
    "night_sky": ("Night sky", "夜空"), "mint_garden": ("Mint garden", "薄荷花园"), "lavender_field": ("Lavender field", "薰衣草田"),
    "ocean_breeze": ("Ocean breeze", "海风"), "sunset_glow": ("Sunset glow", "晚霞"), "sakura_bloom": ("Sakura", "樱花"),
    "forest_moss": ("Forest moss", "森林苔藓"), "starlight_gold": ("Starlight gold", "星光金"),
}
for key, (en, zh) in items.items():
    add(key, en, zh)
add("news_no_more", "Don't show news again", "不再显示新闻", "Ne plus afficher les nouvelles")


add("shop_trade", "Trade brushes for coins", "用画笔换金币")

# The simulated adverts of builds without an advert network.
add("ad_banner", "Advert", "广告")
add("ad_interstitial", "Advert: the game goes on in a moment", "广告：游戏马上继续")
add("ad_video", "Video advert: your reward comes when it ends", "视频广告：看完即可获得奖励")

here = os.path.dirname(os.path.abspath(__file__))
seen = set()
for row in ROWS:
    assert row["Name"] not in seen, row["Name"]
    seen.add(row["Name"])
with open(os.path.join(here, "texts.json"), "w", encoding="utf-8") as f:
    json.dump(ROWS, f, ensure_ascii=False, indent=1)
    f.write("\n")
print(f"{len(ROWS)} rows")
