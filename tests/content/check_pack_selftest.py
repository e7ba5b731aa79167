#!/usr/bin/python3
"""The pack checker must reject small broken packs with the right lines.

    check_pack_selftest.py path/to/check_pack.py

Builds each fixture in a temporary folder (a few sounds are made with sox at
run time), runs the checker on it and compares its report with the faults
planted: each expected line must be there, and files that are sound must not
be reported.
"""

import json
import os
import subprocess
import sys
import tempfile


def write(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)
    return path


VOICE_DB, EFFECT_DB = -20.0, -27.0  # what a sound pack's files are levelled to


def tone_ogg(root, rel, seconds, rms_db=None):
    """A sine tone at rms_db average level (a full-scale sine is -3 dB); by default where its kind belongs."""
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if rms_db is None:
        spoken = " Audio/" in rel or "/Quillo/" in rel or rel.rsplit("/", 1)[-1][:3] in ("en-", "fr-", "es-", "pt-")
        rms_db = VOICE_DB if spoken else EFFECT_DB
    level = ["gain", f"{rms_db + 3.01:.2f}"]
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", path, "synth", str(seconds), "sine", "440", *level],
                   check=True)


def png(root, rel, fmt="PNG"):
    from PIL import Image
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.new("RGB", (8, 8), (255, 255, 255)).save(path, fmt)


def picture(root, rel, size, shape):
    """An RGBA picture with one white or coloured shape drawn by PIL."""
    from PIL import Image, ImageDraw
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    shape(ImageDraw.Draw(img), *size)
    img.save(path, "PNG")


def item(name, image, **langs):
    rec = {"Object Name": name, "Object Image": image}
    for lang, (letter, caption, priority) in langs.items():
        rec[lang + "Letter"] = letter
        rec[lang + "Priority"] = priority
        rec[f"{lang} Object Name"] = caption
        rec[f"{lang} Object Pro"] = f"{name}_x"
        rec[f"{lang} Letter Pro"] = f"{letter}_x"
        rec[f"AS {lang} Letter Pro"] = f"{letter}_as_in_x"
    return rec


def build_fixture(assets):
    common = os.path.join(assets, "assets_common")
    records = [
        item("Ball", "ball.png", English=("B", "Ball", "1")),          # B has only this one
        item("Apple", "apple.png", English=("B", "Apple", "2")),       # caption of another letter
        item("Ant", "ant.png", English=("A", "ant", "1")),             # small first letter
        item("House", "house.png", Spanish=("Ch", "Casa", "1")),       # "Ch" needs a "Ch..." word
        item("Cat", "cat.png", French=("C", "Chat", "soon")),          # priority is not a number
        item("Zebra", "zebra.png", English=("Z", "Zebra", "1")),       # Z has two items, one short
        item("Zero", "zero.png", English=("Z", "Zero", "2")),
        item("Xylophone", "xylophone.png", English=("X", "Xylophone", "1")),  # X has the three it needs
        item("X-ray", "x_ray.png", English=("X", "X-ray", "2")),
        item("Xmas tree", "xmas_tree.png", English=("X", "Xmas tree", "3")),
    ]
    del records[0]["English Object Pro"]
    write(common, "MainData.json", json.dumps({"data": records}))
    write(common, "localized/localized_en",
          '"Warning" = "Careful";\r\n'                        # CR and spaces are fine
          '"Back" = "Go back";\n'
          '"More apps" = "More at https://example.org";\n'     # skipped by the game's parser
          '"Tab" = "Parents"')                                 # no final line feed: its last byte is lost
    png(common, "textures/gui/exit.png")
    png(os.path.join(assets, "assets_android"), "textures/gui/exit_hover.png")  # second search path
    write(common, "textures/gui/home.png", "not a picture")
    png(common, "textures/SpashScreen.jpg")                                      # PNG named .jpg
    write(common, "sound/bgsound.ogg", b"OggS" + b"\x00" * 60)                   # an Ogg page of nothing
    write(common, "sound/minigames/sfx/tap1.ogg", "RIFF and so on")
    tone_ogg(common, "sound/minigames/findAlphabet/en-find.ogg", 1.5)           # the letter comes after 1.0 s
    tone_ogg(common, "sound/minigames/findAlphabet/pt-dont_forget_we_need.ogg", 2.5)  # within 3.0 s
    tone_ogg(common, "sound/Sounds/Apple.ogg", 2.5)                             # item sounds are short
    tone_ogg(common, "sound/Sounds/Ant.ogg", 0.5)
    letters = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s.ogg"
    tone_ogg(common, letters % ("Spanish", "W_es"), 1.07)                     # praise follows at 1.0 s
    tone_ogg(common, letters % ("Portuguese", "L_pt"), 1.0)                   # ends just as it starts
    tone_ogg(common, letters % ("English", "W_en"), 0.9)
    tone_ogg(common, "sound/minigames/findAlphabet/pt-lets_have_fun_with_alphabets.ogg", 3.2)  # prompt at 3.1 s
    tone_ogg(common, "sound/minigames/findAlphabet/es-lets_have_fun_with_letters.ogg", 2.8)
    write(common, "fonts/Arial.ttf", "plain text")
    def full(d, w, h):
        d.rectangle((0, 0, w - 1, h - 1), fill=(58, 134, 255, 255))

    picture(common, "textures/match/level1_btn.png", (400, 400), full)      # square: covers its label
    picture(common, "textures/match/level2_btn.png", (400, 260), full)
    # A white card with 30 px corners: the panel's corners stick out, and its edge is white, not a rim.
    picture(common, "textures/match/card_bg.png", (300, 230),
            lambda d, w, h: d.rounded_rectangle((0, 0, w - 1, h - 1), 30, fill=(255, 255, 255, 255)))
    picture(common, "textures/moreApps/icon1_bg.png", (400, 490), full)     # ends above the title's second line
    picture(common, "textures/moreApps/icon2_bg.png", (400, 720), full)
    def cream(d, w, h):
        d.rectangle((0, 0, w - 1, h - 1), fill=(255, 246, 224, 255))

    picture(common, "textures/findAlphabet/frog/score_bg.png", (400, 296), cream)      # white score on cream
    picture(common, "textures/findAlphabet/kangaroo/score_bg.png", (400, 296), cream)  # black score on cream


# Find Me skeletons ---------------------------------------------------------------

SKELETON_NAMES = {  # folder -> (animations with their events, slots holding regions)
    "monkey": ({"sit": [], "jump_down": ["jump_down_1", "jump_down_3"], "have_fun": [],
                "catch": ["catch_1", "catch_2", "catch_4"]}, ["hand1_3", "hand1_6"]),
    "chameleon": ({"idle": [], "eat": []}, ["head_top", "head_bottom"]),
    "fish": ({"idle": [], "jump": ["jump1", "jump2"], "dive": ["splash"]}, []),
    "frog": ({"idle": [], "jump": ["land"]}, []),
    "kangaroo": ({"jump": [], "idle": [], "stand_on_tail": []}, []),
}


def skeleton(folder, version="4.2.43"):
    """A small skeleton that has every name the game asks of the folder: (json doc, regions)."""
    animations, region_slots = SKELETON_NAMES[folder]
    slots = region_slots + ["body"]
    doc = {"skeleton": {"spine": version}, "bones": [{"name": "root"}],
           "slots": [{"name": n, "bone": "root", "attachment": n} for n in slots],
           "skins": [{"name": "default", "attachments": {n: {n: {"width": 10, "height": 10}} for n in slots}}],
           "events": {}, "animations": {}}
    doc["skins"][0]["attachments"]["body"]["body"] = {
        "type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 10, 10]}
    for name, events in animations.items():
        anim = {"bones": {"root": {"rotate": [{"value": 0}, {"time": 1, "value": 10}]}}}
        if events:
            anim["events"] = [{"time": 0.1 * (k + 1), "name": e} for k, e in enumerate(events)]
            for e in events:
                doc["events"][e] = {}
        doc["animations"][name] = anim
    return doc, slots


def atlas_4x(pages):
    """pages: [(file, (w, h), [(region, x, y, w, h, rotated)])] in the 4.x style."""
    out = []
    for file, (w, h), regions in pages:
        out += [file, f"size:{w},{h}", "filter:Linear,Linear"]
        for name, x, y, rw, rh, rot in regions:
            out += [name, f"  bounds:{x},{y},{rw},{rh}", f"  offsets:1,2,{rw + 3},{rh + 4}"]
            if rot:
                out.append("  rotate:90")
        out.append("")
    return "\n".join(out)


def atlas_old(pages):
    out = [""]
    for file, (w, h), regions in pages:
        out += [file, f"size: {w},{h}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
        for name, x, y, rw, rh, rot in regions:
            out += [name, f"  rotate: {'true' if rot else 'false'}", f"  xy: {x}, {y}", f"  size: {rw}, {rh}",
                    f"  orig: {rw}, {rh}", "  offset: 0, 0", "  index: -1"]
        out.append("")
    return "\n".join(out)


def page_png(root, rel, size):
    from PIL import Image
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.new("RGBA", size, (0, 0, 0, 0)).save(path, "PNG")


def write_skeleton(common, folder, doc, atlas, pages):
    base = f"textures/findAlphabet/{folder}/"
    write(common, base + "skeleton.json", doc if isinstance(doc, str) else json.dumps(doc))
    write(common, base + "skeleton.atlas", atlas)
    for name, size in pages:
        page_png(common, base + name, size)


def regions_of(names, rotated=()):
    return [(n, 2 + 14 * k, 2, 10, 12, n in rotated) for k, n in enumerate(names)]


def build_skeletons(common):
    """One fault or more per folder; the kangaroo is sound (4.x atlas with a turned region)."""
    doc, names = skeleton("monkey")
    catch = doc["animations"]["catch"]["events"]
    catch[1]["name"] = "catch2"                                                   # renamed event
    jump = doc["animations"]["jump_down"]["events"]
    jump[0]["time"], jump[1]["time"] = 0.5, 0.2                                   # jump_down_3 comes first
    doc["skins"][0]["attachments"]["hand1_6"]["hand1_6"] = dict(
        doc["skins"][0]["attachments"]["body"]["body"])                           # a mesh where a region belongs
    pages = [("skeleton.png", (64, 32), regions_of(names))]
    write_skeleton(common, "monkey", doc, atlas_4x(pages), [("skeleton.png", (64, 32))])

    doc, names = skeleton("chameleon")
    del doc["slots"][1]                                                           # no head_bottom slot
    regions = regions_of([n for n in names if n != "head_top"]) + [("leaf", 60, 20, 10, 20, True)]
    write_skeleton(common, "chameleon", doc, atlas_4x([("skeleton.png", (64, 32), regions)]),
                   [("skeleton.png", (64, 32))])                                   # head_top missing, leaf outside

    doc, names = skeleton("fish")
    del doc["animations"]["jump"]
    del doc["animations"]["dive"]["events"]
    pages = [("skeleton.png", (64, 32), regions_of(names)), ("skeleton2.png", (32, 32), [("spare", 2, 2, 8, 8, False)])]
    write_skeleton(common, "fish", doc, atlas_4x(pages), [("skeleton.png", (64, 32))])  # second page missing

    doc, names = skeleton("frog", "3.7.94")
    write_skeleton(common, "frog", doc, atlas_old([("skeleton.png", (64, 32), regions_of(names))]),
                   [("skeleton.png", (32, 32))])                                   # old version, page of another size

    doc, names = skeleton("kangaroo")
    write_skeleton(common, "kangaroo", doc, atlas_4x([("skeleton.png", (64, 32), regions_of(names, ["body"]))]),
                   [("skeleton.png", (64, 32))])


def build_skeletons_2(assets):
    """More faults, and a sound 3.8 skeleton with an old-style atlas."""
    common = os.path.join(assets, "assets_common")
    write_skeleton(common, "frog", '{"skeleton": {"spine": "4.2.43"}, "bones": [', "", [])     # cut short
    doc, names = skeleton("chameleon")
    doc["skins"] = {"default": doc["skins"][0]["attachments"]}                   # skins as before 3.8
    write_skeleton(common, "chameleon", doc, atlas_4x([("skeleton.png", (64, 32), regions_of(names))]),
                   [("skeleton.png", (64, 32))])
    doc, names = skeleton("monkey")
    del doc["skins"][0]["attachments"]["hand1_3"]                                # the slot holds nothing
    write_skeleton(common, "monkey", doc, atlas_4x([("skeleton.png", (64, 32), regions_of(names))]),
                   [("skeleton.png", (64, 32))])
    doc, names = skeleton("kangaroo", "3.8.99")
    write_skeleton(common, "kangaroo", doc, atlas_old([("skeleton.png", (64, 32), regions_of(names, ["body"]))]),
                   [("skeleton.png", (64, 32))])


# The letter page: "as in" or "for" phrase at 0, the picture's name at D (1.5 s; Spanish 2.0 s, 2.5 s
# for w, u, x, y, z), the picture's own sound 1.0 s after the name. Each pair is one file just over its
# limit (reported) and one at or just under it (not reported).
AS_IN = "sound/%s Audio/Alphabets Pro Audio/As in Audio/%s_as_in_x.ogg"
FOR = "sound/English Audio/Alphabets Pro Audio/A for Audio/%s_for_en.ogg"
NAME = "sound/%s Audio/Objects Pro Audio/%s_x.ogg"
NAME_RMS_DB = -18.0  # every spoken name of the fixture: item sounds may reach -14 dB


def build_letter_page(assets):
    common = os.path.join(assets, "assets_common")
    records = [
        item("Ant", "ant.png", English=("A", "Ant", "1")),
        item("Bus", "bus.png", English=("B", "Bus", "1")),
        item("Bear", "bear.png", Spanish=("B", "Buho", "1")),
        item("Yoyo", "yoyo.png", Spanish=("Y", "Yoyó", "1")),
        item("Wolf", "wolf.png", Spanish=("W", "Wapití", "1"), French=("W", "Wagon", "1")),
        item("Llama", "llama.png", Spanish=("LL", "Llama", "1")),
    ]
    write(common, "MainData.json", json.dumps({"data": records}))
    for rel, seconds in ((AS_IN % ("English", "A"), 1.45), (AS_IN % ("English", "B"), 1.4),
                         (FOR % "A", 1.41), (FOR % "B", 1.39),
                         (AS_IN % ("Spanish", "B"), 1.95), (AS_IN % ("Spanish", "LL"), 1.9),
                         (AS_IN % ("Spanish", "Y"), 2.4), (AS_IN % ("Spanish", "W"), 2.45),
                         (AS_IN % ("French", "W"), 1.5)):
        tone_ogg(common, rel, seconds, NAME_RMS_DB)
    for rel, seconds in ((NAME % ("English", "Ant"), 0.97), (NAME % ("English", "Bus"), 0.95),
                         (NAME % ("Spanish", "Yoyo"), 1.2), (NAME % ("Spanish", "Bear"), 0.9),
                         (NAME % ("French", "Wolf"), 0.5)):
        tone_ogg(common, rel, seconds, NAME_RMS_DB)
    tone_ogg(common, "sound/Sounds/Ant.ogg", 0.8, NAME_RMS_DB + 5)   # drowns the name
    tone_ogg(common, "sound/Sounds/Bus.ogg", 0.8, NAME_RMS_DB - 3.5)   # far enough under the voices
    tone_ogg(common, "sound/Sounds/Bear.ogg", 0.3, -6.0)              # a sustained effect at the peak level
    tone_ogg(common, "sound/Sounds/Llama.ogg", 0.5, -3.5)             # peaks over -1 dBFS without clipping
    tone_ogg(common, "sound/Sounds/Wolf.ogg", 0.5, 1.0)               # driven past full scale: clips
    tone_ogg(common, "sound/Sounds/Yoyo.ogg", 0.5, NAME_RMS_DB - 2.5)  # not far enough under
    tone_ogg(common, "sound/bgsound.ogg", 2.0, NAME_RMS_DB - 6)        # music only 6 dB under the voices
    tone_ogg(common, "sound/minigames/success/en-good.ogg", 0.5, NAME_RMS_DB + 3.5)   # too loud a voice
    tone_ogg(common, "sound/minigames/success/en-perfect.ogg", 0.5, NAME_RMS_DB + 2.5)
    tone_ogg(common, "sound/minigames/sfx/tap1.ogg", 0.2, NAME_RMS_DB - 3.5)
    # Every sound credited but one.
    sounds = []
    for dirpath, _, names in os.walk(os.path.join(common, "sound")):
        sounds += [os.path.relpath(os.path.join(dirpath, n), common) for n in names]
    write(common, "CREDITS.txt", "Sound files\n" + "".join(f"  {rel}: a tone of the self-test\n" for rel in sorted(sounds)
                                                            if rel != "sound/Sounds/Yoyo.ogg"))


LETTER_PAGE_EXPECTED = [
    "sound/English Audio/Alphabets Pro Audio/As in Audio/A_as_in_x.ogg: lasts 1.450 s but the letter page says the "
    "name after 1.5 s (letter A); it must end by 1.40 s",
    "sound/English Audio/Alphabets Pro Audio/A for Audio/A_for_en.ogg: lasts 1.410 s but the letter page says the "
    "name after 1.5 s",
    "sound/Spanish Audio/Alphabets Pro Audio/As in Audio/B_as_in_x.ogg: lasts 1.950 s but the letter page says the "
    "name after 2.0 s (letter B); it must end by 1.90 s",
    "sound/Spanish Audio/Alphabets Pro Audio/As in Audio/W_as_in_x.ogg: lasts 2.450 s but the letter page says the "
    "name after 2.5 s (letter W); it must end by 2.40 s",
    "sound/French Audio/Alphabets Pro Audio/As in Audio/W_as_in_x.ogg: lasts 1.500 s but the letter page says the "
    "name after 1.5 s (letter W)",
    "sound/English Audio/Objects Pro Audio/Ant_x.ogg: lasts 0.970 s but the picture's own sound follows its name "
    "after 1.0 s; it must end by 0.95 s",
    "sound/Spanish Audio/Objects Pro Audio/Yoyo_x.ogg: lasts 1.200 s but the picture's own sound follows",
    "sound/Sounds/Ant.ogg: is -13.0 dB loud; an effect plays at least 3 dB under the quietest voice (-18.0 dB)",
    "sound/Sounds/Bear.ogg: is -6.0 dB loud",
    "sound/Sounds/Yoyo.ogg: is -20.5 dB loud; an effect plays at least 3 dB",
    "sound/Sounds/Llama.ogg: peaks at -0.",
    "sound/Sounds/Wolf.ogg: clips: ",
    "sound/bgsound.ogg: is -24.0 dB loud; the music plays at least 8 dB under the quietest voice (-18.0 dB)",
    "sound/minigames/success/en-good.ogg: is -14.5 dB loud while speaking, more than 3 dB above the quietest voice",
    "sound/Sounds/Yoyo.ogg: has no credit line in CREDITS.txt",
]
LETTER_PAGE_NOT_REPORTED = [
    "sound/Sounds/Bus.ogg:", "sound/minigames/success/en-perfect.ogg:", "sound/minigames/sfx/tap1.ogg:",
    "sound/Sounds/Llama.ogg: clips", "sound/Sounds/Ant.ogg: has no credit",
    "sound/English Audio/Alphabets Pro Audio/As in Audio/B_as_in_x.ogg:",
    "sound/English Audio/Alphabets Pro Audio/A for Audio/B_for_en.ogg:",
    "sound/Spanish Audio/Alphabets Pro Audio/As in Audio/LL_as_in_x.ogg:",
    "sound/Spanish Audio/Alphabets Pro Audio/As in Audio/Y_as_in_x.ogg:",
    "sound/English Audio/Objects Pro Audio/Bus_x.ogg:", "sound/Spanish Audio/Objects Pro Audio/Bear_x.ogg:",
    "sound/French Audio/Objects Pro Audio/Wolf_x.ogg:", "sound/Sounds/Bus.ogg:",
]


SK = "textures/findAlphabet/"
SKELETON_EXPECTED = [
    f'{SK}monkey/skeleton.json: animation "catch" has no event "catch_2"',
    f'{SK}monkey/skeleton.json: animation "jump_down" has its events in the order jump_down_3, jump_down_1; '
    f'the game waits for jump_down_1, jump_down_3',
    f"{SK}monkey/skeleton.json: slot hand1_6 holds a mesh attachment (hand1_6)",
    f'{SK}chameleon/skeleton.json: region attachment head_top of slot head_top names region "head_top", '
    f'which the atlas lacks',
    f"{SK}chameleon/skeleton.json: has no slot head_bottom",
    f"{SK}chameleon/skeleton.atlas: region leaf (60,20 20x10) runs outside page skeleton.png",
    f"{SK}fish/skeleton.atlas: page skeleton2.png is missing",
    f'{SK}fish/skeleton.json: has no animation "jump"',
    f'{SK}fish/skeleton.json: animation "dive" has no event; the game waits for one',
    f'{SK}frog/skeleton.json: version "3.7.94" is not one the game reads',
    f"{SK}frog/skeleton.atlas: page skeleton.png is 64x32 in the atlas but 32x32 as a picture",
]
SKELETON_NOT_REPORTED = [f"{SK}kangaroo/skeleton", f"{SK}monkey/skeleton.atlas", f"{SK}fish/skeleton.json: has no slot",
                         f"{SK}fish/skeleton.json: animation \"idle\"", f"{SK}frog/skeleton.json: has no",
                         f'{SK}monkey/skeleton.json: animation "catch" has its events']
SKELETON_EXPECTED_2 = [
    f"{SK}frog/skeleton.json: does not parse",
    f"{SK}chameleon/skeleton.json: skins are an object (before 3.8); the game reads them as a list",
    f"{SK}monkey/skeleton.json: slot hand1_3 holds no attachment",
]
SKELETON_NOT_REPORTED_2 = [f"{SK}kangaroo/skeleton", f"{SK}monkey/skeleton.atlas", f"{SK}chameleon/skeleton.atlas",
                           f"{SK}monkey/skeleton.json: slot hand1_6", f"{SK}fish/skeleton.json: does not parse"]


EXPECTED = [
    "MainData.json: English letter B has 0 item(s); at least 3 are needed",
    "MainData.json: English letter Z has 2 item(s); at least 3 are needed",
    'MainData.json: English item "Ball": missing English Object Pro',
    'MainData.json: English item "Apple": caption "Apple" does not begin with B',
    'MainData.json: English item "Ant": caption "ant" must begin with a capital',
    'MainData.json: Spanish item "House": caption "Casa" does not begin with Ch',
    'MainData.json: French item "Cat": priority "soon" is not a number',
    "MainData.json: Spanish letter Ñ has 0 item(s)",
    "MainData.json: Portuguese letter Z has 0 item(s)",
    "localized/localized_en: line 3 holds // or /* and is skipped by the game",
    'localized/localized_en: no key "More apps"',
    'localized/localized_en: no key "Find Me"',
    "localized/localized_en: does not end with a line feed",
    "localized/localized_fr: missing (localized strings)",
    "textures/gui/home.png: does not open as a picture",
    "textures/SpashScreen.jpg: is PNG, not JPEG",
    "sound/bgsound.ogg: does not decode",
    "sound/minigames/sfx/tap1.ogg: is not an Ogg file",
    "sound/minigames/findAlphabet/en-find.ogg: lasts 1.50 s but the letter follows after 1.0 s",
    "sound/Sounds/Apple.ogg: lasts 2.50 s; item sounds stay under 2 s",
    "sound/Spanish Audio/Alphabets Pro Audio/Alphabet Audio/W_es.ogg: lasts 1.07 s but Find Me speaks after a letter "
    "at 1.0 s",
    "sound/Portuguese Audio/Alphabets Pro Audio/Alphabet Audio/L_pt.ogg: lasts 1.00 s",
    "sound/minigames/findAlphabet/pt-lets_have_fun_with_alphabets.ogg: lasts 3.20 s but the first prompt follows "
    "after 3.1 s",
    "fonts/Arial.ttf: is not a TrueType font",
    "textures/match/level1_btn.png: is 400x400; at 0.3 W its height must stay within 0.7 of its width",
    "textures/match/card_bg.png: the front's square panel (95% of the card) has corners outside the picture's shape",
    "textures/match/card_bg.png: has no coloured rim around the front's panel",
    "textures/moreApps/icon1_bg.png: ends above 0.81 of its width below its centre",
    "textures/findAlphabet/frog/score_bg.png: its face and the score's white writing contrast 1.1 to 1",
    "sound/minigames/success/es-superb.ogg: missing (success phrase)",
    "sound/English Audio/Alphabets Pro Audio/A for Audio/Q_for_en.ogg: missing (for phrase)",
    "sound/Spanish Audio/Alphabets Pro Audio/Alphabet Audio/LL_es.ogg: missing (letter sound)",
    "sound/Spanish Audio/Alphabets Pro Audio/As in Audio/Ch_as_in_x.ogg: missing (as-in phrase)",
    "textures/itemsImages/apple.png: missing (item picture)",
    "sound/Sounds/House.ogg: missing (item sound)",
    "textures/menu/new_game1/pt_NewGame3.png: missing (new-game button)",
    "textures/findAlphabet/chameleon/toungue.png: missing (Find Me chameleon)",
]

# Lines that must not appear: these files are as the game wants them.
NOT_REPORTED = [
    "textures/gui/exit.png:", "textures/gui/exit_hover.png:", "sound/Sounds/Ant.ogg:",
    "sound/minigames/findAlphabet/pt-dont_forget_we_need.ogg:",
    "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/W_en.ogg:",
    "sound/minigames/findAlphabet/es-lets_have_fun_with_letters.ogg:",
    "MainData.json: English letter X has",
    "textures/match/level2_btn.png:", "textures/moreApps/icon2_bg.png:",
    "textures/findAlphabet/kangaroo/score_bg.png:",
    'localized/localized_en: no key "Warning"', 'localized/localized_en: no key "Back"',
    'localized/localized_en: no key "Tab"',
]


# Pictures whose layout the game's formulas depend on ----------------------------

ANDIKA = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"  # the pack's main font


def solid(root, rel, size, colour, fmt="PNG"):
    from PIL import Image
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.new("RGB" if fmt == "JPEG" else "RGBA", size, colour).save(path, fmt)


def build_layouts(assets):
    import shutil
    common = os.path.join(assets, "assets_common")
    os.makedirs(os.path.join(common, "fonts"))
    shutil.copy(ANDIKA, os.path.join(common, "fonts", "ChalkboardSE_Regular.ttf"))
    write(common, "MainData.json", json.dumps({"data": [
        item("Ball", "ball.png", English=("B", "Ball", "1")),
        item("Butterfly", "butterfly.png", English=("B", "Butterfly", "2"))]}))
    F = "textures/findAlphabet/"
    solid(common, F + "chameleon/background.jpg", (2400, 1200), (235, 246, 255), "JPEG")  # a pale sky
    solid(common, F + "kangaroo/background.jpg", (2400, 1200), (120, 40, 20), "JPEG")     # red earth
    solid(common, F + "monkey/background.jpg", (2400, 1200), (40, 100, 50), "JPEG")
    solid(common, F + "monkey/apple.png", (256, 256), (200, 30, 30, 255))
    solid(common, F + "frog/background.jpg", (2400, 1200), (20, 60, 120), "JPEG")         # water without pads
    solid(common, F + "fish/background.jpg", (2400, 1200), (20, 60, 120), "JPEG")
    # A leaf that is a ring: no pad under its letter.
    picture(common, F + "fish/leaf.png", (300, 230),
            lambda d, w, h: d.ellipse((0, 0, w - 1, h - 1), outline=(40, 130, 60, 255), width=30))
    # The frog writes its score low on its board: here the board's face ends above the score.
    picture(common, F + "frog/score_bg.png", (400, 296),
            lambda d, w, h: (d.rectangle((0, 0, w - 1, h - 1), fill=(200, 140, 80, 255)),
                             d.rectangle((40, 20, w - 41, int(0.63 * h)), fill=(47, 74, 72, 255))))
    picture(common, F + "kangaroo/score_bg.png", (400, 296),
            lambda d, w, h: d.rectangle((0, 0, w - 1, h - 1), fill=(255, 246, 224, 255)))
    # The frame ends above the window's edge, where the caption's bar still lies.
    picture(common, "textures/shadow.png", (664, 512),
            lambda d, w, h: d.rectangle((16, 16, w - 17, h - 40), fill=(255, 255, 255, 255)))
    solid(common, "textures/gui/previous.png", (256, 256), (90, 200, 100, 255))
    # A box in the middle of its picture sits a quarter of its height above its row; one drawn low does not.
    picture(common, "textures/gui/checkbox_checked.png", (128, 128),
            lambda d, w, h: d.rectangle((10, 10, 118, 118), fill=(255, 255, 255, 255)))
    picture(common, "textures/gui/radiobutton.png", (128, 128),
            lambda d, w, h: d.ellipse((34, 62, 94, 122), fill=(255, 255, 255, 255)))
    picture(common, "textures/parent/tell-us_button_bg.png", (420, 130),
            lambda d, w, h: d.rectangle((0, 0, w - 1, h - 1), fill=(255, 159, 28, 255)))  # white on a light orange


LAYOUTS_EXPECTED = [
    "textures/findAlphabet/chameleon/background.jpg: answer ",
    "textures/findAlphabet/frog/background.jpg: answer 0's letter lacks a pad under its foot at 1280x800",
    "textures/findAlphabet/frog/background.jpg: answer 0's letter lacks a pad under the frog's landing point",
    "textures/findAlphabet/fish/leaf.png: answer 0's letter lacks a pad under its foot at 1280x800",
    "textures/findAlphabet/frog/score_bg.png: the score 0 runs off the board's writing face at 1280x800",
    "textures/shadow.png: the caption bar of 2 caption(s) leaves the frame at 1280x800",
    "textures/shadow.png: the caption bar of 2 caption(s) leaves the frame at 1024x768",
    "textures/gui/checkbox_checked.png: its box's middle is 0.50 of its height from the top",
    "textures/parent/tell-us_button_bg.png: its face and its white writing contrast 2.1 to 1",
]
LAYOUTS_NOT_REPORTED = [
    "textures/findAlphabet/kangaroo/background.jpg:", "textures/findAlphabet/monkey/background.jpg:",
    "textures/findAlphabet/kangaroo/score_bg.png:", "textures/findAlphabet/frog/score_bg.png: the caption",
    "textures/gui/radiobutton.png:", "textures/shadow.png: the caption bar of 2 caption(s) leaves the frame at 960x540",
]


def build_strokes(assets):
    """Strokes for every glyph, one pulled-down stem each, with faults planted."""
    stem = [[[0.5, 0.86], [0.5, 0.32]]]
    chars = [chr(c) for c in range(ord("A"), ord("Z") + 1)] + [chr(c) for c in range(ord("a"), ord("z") + 1)]
    glyphs = {c: stem for c in chars + ["Ñ", "ñ"]}
    del glyphs["q"]
    glyphs.update({
        "E": [[[0.3, 0.86], [0.3, 0.32]], [[0.3, 0.86], [0.7, 0.86]], [[0.3, 0.32], [0.7, 0.32]],
              [[0.3, 0.59], [0.6, 0.59]]],                                  # the bottom bar before the middle one
        "I": [[[0.5, 0.32], [0.5, 0.86]]],                                  # pushed up
        "H": [[[0.7, 0.86], [0.7, 0.32]], [[0.3, 0.86], [0.3, 0.32]], [[0.3, 0.59], [0.7, 0.59]]],
        "T": [[[0.5, 0.86], [0.5, 0.32]], [[0.8, 0.86], [0.2, 0.86]]],      # the bar drawn to the left
        "x": [[[0.36, 0.45], [0.64, 0.32]], [[0.64, 0.59], [0.36, 0.32]]],  # the second starts higher
        "o": [[[0.5, 0.59], [1.2, 0.45], [0.5, 0.32]]],                    # out of the box
        "l": [[[0.5, 0.86], [0.5, 0.84]]],                                  # too short to follow
        "i": [[[0.5, 0.59], [0.5, 0.32]], [[0.5, 0.7], [0.5, 0.65]]],      # a dot, made last
        "j": [[[0.5, 0.59], [0.5, 0.1]], [[0.5, 0.7], [0.5, 0.65]], [[0.3, 0.4], [0.6, 0.4]]],  # a bar after the dot
        "ñ": [[[0.4, 0.59], [0.4, 0.32]], [[0.4, 0.55], [0.6, 0.55], [0.6, 0.32]], [[0.38, 0.7], [0.5, 0.74], [0.62, 0.7]]],
    })
    write(os.path.join(assets, "assets_common"), "trace/strokes.json",
          json.dumps({"lines": {"descender": 0.06, "baseline": 0.32, "midline": 0.59, "top": 0.86}, "glyphs": glyphs}))


STROKES_EXPECTED = [
    'trace/strokes.json: no strokes for "q"',
    'trace/strokes.json: "E": stroke 4 is a bar above an earlier one; bars come top to bottom',
    'trace/strokes.json: "I": stroke 1 is a stem pushed up; stems are pulled down',
    'trace/strokes.json: "H": stroke 2 is a stem left of an earlier one; stems come left to right',
    'trace/strokes.json: "T": stroke 2 is a bar drawn to the left; bars go to the right',
    'trace/strokes.json: "x": stroke 2 starts above stroke 1; strokes go from the top down',
    'trace/strokes.json: "o": stroke 1 leaves the unit box',
    'trace/strokes.json: "l": stroke 1 is 0.020 long, under 0.04',
    'trace/strokes.json: "j": stroke 3 comes after a dot or tilde; those are made last',
    "textures/trace/board.png: missing", "textures/gui/pencil.png: missing",
]
STROKES_NOT_REPORTED = [
    'trace/strokes.json: "A"', 'trace/strokes.json: "i"', 'trace/strokes.json: "ñ"', 'trace/strokes.json: "Ñ"',
    'trace/strokes.json: no strokes for "Ñ"', "trace/strokes.json: needs four writing lines",
]


def run_case(checker, build, expected, not_reported):
    """Builds one fixture pack, checks it and returns (number of checks, failures)."""
    failures = []
    with tempfile.TemporaryDirectory() as assets:
        build(assets)
        run = subprocess.run([sys.executable, checker, assets, "--jobs", "4"], capture_output=True, text=True)
    lines = run.stdout.splitlines()
    if run.returncode != 1:
        failures.append(f"exit code {run.returncode}, expected 1")
    for want in expected:
        if not any(line.startswith(want) for line in lines):
            failures.append(f"missing report line: {want}")
    for bad in not_reported:
        hits = [line for line in lines if line.startswith(bad)]
        if hits:
            failures.append(f"wrongly reported: {hits[0]}")
    if failures:
        failures.append("--- checker output ---\n" + run.stdout[-4000:] + run.stderr[-2000:])
    return len(expected) + len(not_reported) + 1, failures


def build_first(assets):
    build_fixture(assets)
    build_skeletons(os.path.join(assets, "assets_common"))


def main():
    checker = sys.argv[1]
    total, failures = 0, []
    for build, expected, not_reported in (
            (build_first, EXPECTED + SKELETON_EXPECTED, NOT_REPORTED + SKELETON_NOT_REPORTED),
            (build_skeletons_2, SKELETON_EXPECTED_2, SKELETON_NOT_REPORTED_2),
            (build_letter_page, LETTER_PAGE_EXPECTED, LETTER_PAGE_NOT_REPORTED),
            (build_layouts, LAYOUTS_EXPECTED, LAYOUTS_NOT_REPORTED),
            (build_strokes, STROKES_EXPECTED, STROKES_NOT_REPORTED)):
        checks, failed = run_case(checker, build, expected, not_reported)
        total += checks
        failures += failed
    for f in failures:
        print("FAIL " + f if not f.startswith("---") else f)
    failed_checks = len([f for f in failures if not f.startswith("---")])
    print(f"{total - failed_checks} passed, {failed_checks} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
