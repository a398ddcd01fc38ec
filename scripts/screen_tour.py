"""Screenshots of every screen a player walks through, in each of the five languages, for looking
the game over: loading, home, shop, missions, mission reward, daily calendar, settings, profile,
language, avatar, poses, the battle (roll, recommendation, dressing, confirm, unlock, final check,
audience showcase, scoring, result), the shop's reward, dress-up and the photo studio with its
taken photo.
usage: python3 scripts/screen_tour.py BUILD_DIR OUT_DIR [WxH] [LANGS] [SAFE]   (LANGS like 0,3; SAFE like 110,60,0,0)"""
import os
import sqlite3
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import fwdriver  # noqa: E402

NAMES = ["en", "vi", "zh", "ru", "hi"]


def tour(prog, out, size, lang, safe):
    data = tempfile.mkdtemp(prefix="fw-tour-")
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
    db.execute("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
    db.execute("insert into prefs values ('languageId', ?)", (lang,))
    db.execute("insert into prefs values ('gem', 500)")
    db.commit()
    db.close()
    g = fwdriver.Game(prog, data_dir=data, seed=3, extra=["--size", size] + (["--safe-area", safe] if safe else []))
    tag = NAMES[lang]

    def shot(name):
        g.advance(0.1)
        g.screenshot(os.path.join(out, f"{tag}_{name}.png"))

    def popup(name, opener, close, wait=1.0):
        g.wait_for(opener, timeout=5)
        g.tap(opener, settle=wait)
        shot(name)
        g.wait_for(close, timeout=5, close_ads=False)
        g.tap(close, settle=0.8)

    def missions(name):
        g.tap("Home.OnClickMission", settle=1.0)
        if name:
            shot(name)
        g.wait_for("MissionPopup.OnClickClose", timeout=5)
        if "Mission.OnClickReward" in g.buttons():
            g.tap("Mission.OnClickReward", settle=1.2)
            shot("mission_reward")
            g.tap("MissionRewardPopup.OnClickNoThanks", settle=1.0)
            g.advance(1.0)
        g.wait_for("MissionPopup.OnClickClose", timeout=5)
        g.tap("MissionPopup.OnClickClose", settle=0.8)

    try:
        g.wait_for("LoadingScreen.OnClickPlay", timeout=5)
        shot("loading")
        fwdriver.boot(g)
        g.advance(1.0)
        shot("home")
        popup("shop", "Home.OnClickShop", "ShopPopup.OnClickClose")
        popup("daily", "Home.OnClickDailyReward", "DailyRewardPopup.OnClickClose")
        popup("settings", "Home.OnClickSetting", "SettingPopup.OnClickClose")
        g.tap("Home.OnClickSetting", settle=1.0)
        popup("language", "SettingPopup.OnClickLanguage", "LanguagePopup.OnClickBack")
        g.tap("SettingPopup.OnClickClose", settle=0.8)
        popup("profile", "Home.OnClickChangeAvatar", "ProfilePopup.OnClickClose")
        g.tap("Home.OnClickChangeAvatar", settle=1.0)
        popup("avatar", "ProfilePopup.OnClickChangeAvatar", "AvatarPopup.OnClickBack")
        g.tap("ProfilePopup.OnClickClose", settle=0.8)
        g.tap("Home.OnClickPose", settle=0.5)
        shot("poses")
        g.tap("Home.OnClickPose", settle=0.5)
        missions("missions")
        g.tap("Home.OnClickBattle", settle=0.6)
        shot("roll")
        g.wait_for("RecommendPopup.OnClickStart", timeout=10)
        g.advance(0.8)
        shot("recommend")
        g.tap("RecommendPopup.OnClickStart", settle=0.8)
        g.wait_for("ItemBtn.OnClickBtn", timeout=5)
        g.tap("ItemBtn.OnClickBtn", 1, settle=0.5)
        shot("dressing")
        g.cmd("key back")
        g.advance(0.6)
        shot("confirm")
        g.tap("ConfirmPopup.OnClickCancel", settle=0.6)
        for n in range(12):
            if not g.cmd(f"tap ItemBtn.OnClickBtn {n}").get("ok"):
                break
            g.advance(0.6)
            if g.active("UnlockItemPopup"):
                shot("unlock")
                g.tap("UnlockItemPopup.OnClickClose", settle=0.6)
                break
        g.tap("GamePlay.OnClickPreview", settle=0.8)
        shot("final_check")
        g.wait_for("GamePlay.OnClickSend", timeout=5)
        g.tap("GamePlay.OnClickSend", settle=1.5)
        shot("showcase")
        g.advance(2.5)
        shot("showcase_late")
        for k in range(40):
            if "Win.OnClickNothank" in g.buttons():
                break
            g.advance(0.5)
            if k == 3:
                shot("scoring")
        g.advance(1.0)
        shot("result")
        g.tap("Win.OnClickNothank", settle=0.3)
        g.wait_for("Home.OnClickBattle", timeout=10)
        g.advance(2.0)
        fwdriver.close_rating(g)
        missions(None)   # a battle won: a reward to claim
        g.tap("Home.OnClickShop", settle=0.8)
        g.tap("ShopPopup.OnClickDailyReward", settle=0.3)
        g.wait_for(fwdriver.AD_CLOSE, timeout=5, close_ads=False)
        shot("ad")
        g.advance(5.2)
        g.tap(fwdriver.AD_CLOSE, settle=0.8)
        shot("shop_reward")
        g.tap("ShopRewardPopup.OnClickClaim", settle=1.0)
        g.tap("ShopPopup.OnClickClose", settle=0.8)
        g.tap("Home.OnClickDressUp", settle=0.5)
        g.wait_for("ItemBtn.OnClickBtn", timeout=5)
        g.advance(0.5)
        shot("dressup")
        g.tap("GamePlay.OnClickBackHomeDressUp", settle=1.0)
        g.wait_for("Home.OnClickPhoto", timeout=5)
        g.tap("Home.OnClickPhoto", settle=1.5)
        shot("photo")
        g.tap("PhotoShoot.OnClickCapture", settle=0.5)
        g.wait_for("PhotoShoot.OnClickDownLoad", timeout=10)
        g.advance(0.5)
        shot("photo_taken")
    finally:
        g.quit()


def main():
    build, out = sys.argv[1], sys.argv[2]
    size = sys.argv[3] if len(sys.argv) > 3 else "1080x1920"
    langs = [int(x) for x in sys.argv[4].split(",")] if len(sys.argv) > 4 else range(5)
    safe = sys.argv[5] if len(sys.argv) > 5 else None
    os.makedirs(out, exist_ok=True)
    prog = os.path.join(build, "fernwhistle")
    with ThreadPoolExecutor(max_workers=5) as ex:
        for f in [ex.submit(tour, prog, out, size, lang, safe) for lang in langs]:
            f.result()
    print(out)


if __name__ == "__main__":
    main()
