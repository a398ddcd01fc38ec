"""Every screen and popup on the phone and tablet shapes players hold: each shape starts its own
game (in parallel) and walks the whole game the way a player does, opening each popup from where
a player opens it. At each stop the handlers a player needs there must be tappable (on the
canvas and not covered), and every popup must close both by a tap on its own button and by the
back key. Two battles and a dress-up save are played through on each shape."""
import os
import shutil
import sqlite3
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fwdriver  # noqa: E402

SHAPES = {   # name: window size, safe-area inset (a notch and rounded corners)
    "16:9": ("1080x1920", None),
    "19.5:9": ("1080x2340", None),
    "20:9": ("1080x2400", "110,60,0,0"),
    "21:9": ("1080x2520", "140,90,40,40"),
    "4:3": ("1536x2048", None),
}

HOME = ["Home.OnClickChangeAvatar", "Home.OnClickAddGem", "Home.OnClickSetting", "Home.OnClickMission",
        "Home.OnClickDailyReward", "Home.OnClickShop", "Home.OnClickPhoto", "Home.OnClickPose",
        "Home.OnClickBattle", "Home.OnClickDressUp"]
DRESSING = ["GamePlay.OnClickRandomSkin", "GamePlay.OnClickResetSkin", "CatalogueBtn.OnClickCatalogueBtn",
            "ItemBtn.OnClickBtn"]


class Walk:
    def __init__(self, g, shape):
        self.g = g
        self.shape = shape
        self.failures = []

    def fail(self, what):
        self.failures.append(f"{self.shape}: {what}")

    def expect(self, stop, handlers):
        now = self.g.buttons()
        missing = [h for h in handlers if h not in now]
        if missing:
            self.fail(f"{stop}: {missing} cannot be tapped (tappable: {now})")
        return not missing

    def settle_until(self, check, seconds=8.0):
        start = self.g.time
        while not check():
            if self.g.time - start > seconds:
                return False
            self.g.advance(0.1)
        return True

    def close(self, stop, root, handler, by_key):
        """Closes the popup `root` by tapping `handler` or by the back key, which must press it."""
        g = self.g
        g.wait_for(handler, timeout=5, close_ads=False)
        g.advance(0.6)   # a popup takes no tap while it opens
        if by_key:
            r = g.ok("key back")
            if r.get("pressed") != handler:
                self.fail(f"{stop}: the back key pressed {r.get('pressed')}, not {handler}")
        else:
            g.tap(handler, settle=0.1)
        if root and not self.settle_until(lambda: not g.active(root)):
            self.fail(f"{stop}: {root} is still open after {'the back key' if by_key else handler}")
        g.advance(0.3)

    def popup(self, stop, opener, root, handlers, close, by_key, back_to=HOME):
        g = self.g
        g.wait_for(opener, timeout=5)
        g.tap(opener, settle=0.1)
        g.wait_for(close, timeout=5, close_ads=False)
        g.advance(0.6)
        self.expect(stop, handlers + [close])
        self.close(stop, root, close, by_key)
        if back_to:
            self.expect(f"after {stop}", back_to)

    # ---- the walk

    def run(self, safe):
        g = self.g
        fwdriver.boot(g)
        g.advance(1.0)
        self.expect("home", HOME)
        if safe:
            top, _, left, _ = (int(v) for v in safe.split(","))
            x, y = g.where("Home.OnClickChangeAvatar")
            if x < left + 60 or y < top + 150:   # its centre is 90 and 230 units in from the corner
                self.fail(f"home: the avatar button at ({x}, {y}) is under the safe-area inset {safe}")
        for by_key in (False, True):
            self.popup("shop", "Home.OnClickShop", "ShopPopup",
                       ["ShopPopup.OnClickTimeReward", "ShopPopup.OnClickGemReward", "ShopPopup.OnClickDailyReward"],
                       "ShopPopup.OnClickClose", by_key)
            self.popup("missions", "Home.OnClickMission", "MissionPopup", ["MissionPopup.OnClickAddGem"],
                       "MissionPopup.OnClickClose", by_key)
            self.popup("daily", "Home.OnClickDailyReward", "DailyRewardPopup", ["DailyRewardPopup.OnClickClaim"],
                       "DailyRewardPopup.OnClickClose", by_key)
            self.popup("settings", "Home.OnClickSetting", "SettingPopup",
                       ["SettingButton.OnClickBtn", "SettingPopup.OnClickLanguage"], "SettingPopup.OnClickClose", by_key)
            self.popup("profile", "Home.OnClickChangeAvatar", "ProfilePopup", ["ProfilePopup.OnClickChangeAvatar"],
                       "ProfilePopup.OnClickClose", by_key)
        # Popups opened from popups.
        g.tap("Home.OnClickSetting", settle=1.0)
        for by_key in (False, True):
            self.popup("language", "SettingPopup.OnClickLanguage", "LanguagePopup", ["LanguagePopup.OnClickLanguageBtn"],
                       "LanguagePopup.OnClickBack", by_key, back_to=["SettingPopup.OnClickClose"])
        self.close("settings", "SettingPopup", "SettingPopup.OnClickClose", True)
        g.tap("Home.OnClickChangeAvatar", settle=1.0)
        for by_key in (False, True):
            self.popup("avatar", "ProfilePopup.OnClickChangeAvatar", "AvatarPopup", ["AvatarBtn.OnClickAvatarBtn"],
                       "AvatarPopup.OnClickBack", by_key, back_to=["ProfilePopup.OnClickClose"])
        self.close("profile", "ProfilePopup", "ProfilePopup.OnClickClose", True)
        g.tap("Home.OnClickPose", settle=0.5)
        self.expect("poses", HOME + ["Home.OnClickPoseBtn"])
        g.tap("Home.OnClickPose", settle=0.5)
        self.photo()
        self.battle(first=True)
        self.claim_mission(by_key=False)
        self.battle(first=False)
        self.claim_mission(by_key=True)
        self.shop_rewards()
        self.dress_up()
        if g.prefs("numWin") != 2 or g.prefs("saveDressUpCount") != 1:
            self.fail(f"store: numWin {g.prefs('numWin')}, saveDressUpCount {g.prefs('saveDressUpCount')}")

    def photo(self):
        g = self.g
        self.popup("photo studio", "Home.OnClickPhoto", "PhotoShoot", ["PoseBtn.OnClickPoseBtn", "PhotoShoot.OnClickCapture"],
                   "PhotoShoot.OnClickBack", False)
        g.tap("Home.OnClickPhoto", settle=1.0)
        g.wait_for("PhotoShoot.OnClickCapture", timeout=5)
        g.tap("PhotoShoot.OnClickCapture", settle=0.5)
        g.wait_for("PhotoShoot.OnClickDownLoad", timeout=10)
        self.expect("photo taken", ["PhotoShoot.OnClickBackDownLoadBtn"])
        self.close("photo taken", "downLoadFrame", "PhotoShoot.OnClickBackDownLoadBtn", True)
        self.close("photo studio", "PhotoShoot", "PhotoShoot.OnClickBack", True)
        self.expect("after the photo studio", HOME)

    def battle(self, first):
        g = self.g
        g.tap("Home.OnClickBattle", settle=0.3)
        self.expect("roll", ["GamePlay.OnClickBackHome", "GamePlay.OnClickStart"])
        self.close("recommendation", "RecommendPopup", "RecommendPopup.OnClickStart", by_key=not first)
        g.wait_for("ItemBtn.OnClickBtn", timeout=5)
        self.expect("dressing", DRESSING + ["GamePlay.OnClickBackHome"])
        if first:
            # The back key is the screen's back, with its confirm; the confirm closes both ways.
            for by_key in (False, True):
                r = g.ok("key back")
                if r.get("pressed") != "GamePlay.OnClickBackHome":
                    self.fail(f"dressing: the back key pressed {r.get('pressed')}")
                g.advance(0.6)
                self.expect("confirm", ["ConfirmPopup.OnClickOK"])
                self.close("confirm", "ConfirmPopup", "ConfirmPopup.OnClickCancel", by_key)
            self.unlock_popup()
        g.tap("ItemBtn.OnClickBtn", 1, settle=0.3)
        g.wait_for("GamePlay.OnClickPreview", timeout=5)
        g.tap("GamePlay.OnClickPreview", settle=0.5)
        g.wait_for("GamePlay.OnClickSend", timeout=5)
        self.expect("final check", ["GamePlay.OnClickFinalCheckBack"])
        if first:
            r = g.ok("key back")
            if r.get("pressed") != "GamePlay.OnClickFinalCheckBack":
                self.fail(f"final check: the back key pressed {r.get('pressed')}")
            g.wait_for("GamePlay.OnClickPreview", timeout=5)
            g.tap("GamePlay.OnClickPreview", settle=0.5)
            g.wait_for("GamePlay.OnClickSend", timeout=5)
        g.tap("GamePlay.OnClickSend", settle=1.0)
        g.wait_for("Win.OnClickNothank", timeout=15)
        self.expect("result", ["Win.OnClickReward"])
        self.close("result", None, "Win.OnClickNothank", by_key=not first)
        g.wait_for("Home.OnClickBattle", timeout=10)
        g.advance(2.0)   # the reward fly-in
        if fwdriver.RATING_CLOSE in g.buttons():
            self.close("rating", "RatingPopup", fwdriver.RATING_CLOSE, by_key=not first)
        self.expect("home after a battle", HOME)

    def unlock_popup(self):
        """The first locked item of the open category explains its unlock."""
        g = self.g
        for n in range(12):
            r = g.cmd(f"tap ItemBtn.OnClickBtn {n}")
            if not r.get("ok"):
                break
            g.advance(0.6)
            if g.active("UnlockItemPopup"):
                self.expect("unlock", ["UnlockItemPopup.OnClickAds", "UnlockItemPopup.OnClickUseGem"])
                self.close("unlock", "UnlockItemPopup", "UnlockItemPopup.OnClickClose", False)
                g.tap(f"ItemBtn.OnClickBtn", n, settle=0.6)
                self.close("unlock", "UnlockItemPopup", "UnlockItemPopup.OnClickClose", True)
                return
        self.fail(f"dressing: no locked item among the first {n + 1}")

    def claim_mission(self, by_key):
        g = self.g
        g.tap("Home.OnClickMission", settle=0.8)
        g.wait_for("Mission.OnClickReward", timeout=5)
        g.tap("Mission.OnClickReward", settle=0.8)
        g.wait_for("MissionRewardPopup.OnClickNoThanks", timeout=5)
        self.expect("mission reward", ["MissionRewardPopup.OnClickReward"])
        self.close("mission reward", "MissionRewardPopup", "MissionRewardPopup.OnClickNoThanks", by_key)
        g.advance(1.0)
        self.close("missions", "MissionPopup", "MissionPopup.OnClickClose", not by_key)

    def shop_rewards(self):
        """The shop's daily item, after its rewarded ad, on two days: closed by a tap, then by the key."""
        g = self.g
        for by_key in (False, True):
            g.tap("Home.OnClickShop", settle=0.8)
            g.wait_for("ShopPopup.OnClickDailyReward", timeout=5)
            g.tap("ShopPopup.OnClickDailyReward", settle=0.3)
            g.wait_for(fwdriver.AD_CLOSE, timeout=5, close_ads=False)
            g.advance(5.2)   # the rewarded countdown
            g.tap(fwdriver.AD_CLOSE, settle=0.8)
            self.close("shop reward", "ShopRewardPopup", "ShopRewardPopup.OnClickClaim", by_key)
            g.advance(1.0)
            self.close("shop", "ShopPopup", "ShopPopup.OnClickClose", by_key)
            g.ok("clock 90000")   # the next day's item

    def dress_up(self):
        g = self.g
        g.tap("Home.OnClickDressUp", settle=0.5)
        g.wait_for("ItemBtn.OnClickBtn", timeout=5)
        self.expect("dress-up", DRESSING + ["GamePlay.OnClickBackHomeDressUp", "GamePlay.OnClickSaveSkin"])
        r = g.ok("key back")
        if r.get("pressed") != "GamePlay.OnClickBackHomeDressUp":
            self.fail(f"dress-up: the back key pressed {r.get('pressed')}")
        g.wait_for("Home.OnClickDressUp", timeout=5)
        g.advance(0.5)
        r = g.ok("key back")   # home has no back
        if r.get("pressed") is not None:
            self.fail(f"home: the back key pressed {r.get('pressed')}")
        fwdriver.dress_up_and_save(g)


def walk(prog, art, shape, size, safe):
    data = os.path.join(art, shape.replace(":", "x"))
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    # Enough gems that a locked item offers its unlock popup instead of going straight to an ad.
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
    db.execute("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
    db.execute("insert into prefs values ('gem', 500)")
    db.commit()
    db.close()
    extra = ["--size", size] + (["--safe-area", safe] if safe else [])
    g = fwdriver.Game(prog, data_dir=data, seed=5, extra=extra,
                      stderr=open(data + ".stderr.log", "w"))
    w = Walk(g, shape)
    try:
        w.run(safe)
    except Exception as e:   # a stop that never came: report it with where the walk was
        w.fail(f"{type(e).__name__}: {e}")
    finally:
        code = g.quit()
    if code != 0:
        w.fail(f"exit code {code}")
    return w.failures


def main():
    prog, build = sys.argv[1], sys.argv[2]
    art = os.path.join(build, "e2e-artifacts", "shapes")
    os.makedirs(art, exist_ok=True)
    with ThreadPoolExecutor(len(SHAPES)) as pool:
        results = list(pool.map(lambda kv: walk(prog, art, kv[0], *kv[1]), SHAPES.items()))
    failures = [f for r in results for f in r]
    for bad in ("1,2,3", "1,2,3,-4", "a,b,c,d"):
        code = subprocess.run([prog, "--headless", "--safe-area", bad], capture_output=True).returncode
        if code != 2:
            failures.append(f"--safe-area {bad}: exit code {code}, not 2")
    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures))
    print(f"ok: {len(SHAPES)} shapes walked")


if __name__ == "__main__":
    main()
