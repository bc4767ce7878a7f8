#!/usr/bin/env python3
"""Makes a content folder holding a generated 10,000-event story for the load benchmark.

The bundled content is linked in, and its tables are replaced by larger ones: the
bundled events and rewards come first, unchanged (so the game scene still finds every
id it names), followed by generated rows shaped like them (Chinese texts of the same
length range, options, rewards) until the events table holds 10,000 rows.

    bench/make_story.py OUT_DIR [EVENT_COUNT]
"""
import json
import os
import random
import sys

HANZI = ("夜色灯火街道雨声旧楼门窗钟表信纸墨痕影子脚步回廊剧院公园长椅路口车灯医院档案"
         "记忆线索日记报纸钥匙密码抽屉镜子微光黎明黄昏风声低语沉默等待寻找离开归来真相")


def chinese(rng, low, high):
    count = rng.randint(low, high)
    out = []
    for i in range(count):
        out.append(rng.choice(HANZI))
        if i % 37 == 36:
            out.append("。\n" if i % 111 == 110 else "。")
    return "".join(out)


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    root = os.path.normpath(root)
    os.makedirs(os.path.join(out, "Data"), exist_ok=True)
    for entry in os.listdir(root):
        if entry != "Data" and not os.path.exists(os.path.join(out, entry)):
            os.symlink(os.path.join(root, entry), os.path.join(out, entry))
    for entry in os.listdir(os.path.join(root, "Data")):
        if entry not in ("events.json", "rewards.json"):
            target = os.path.join(out, "Data", entry)
            if not os.path.exists(target):
                os.symlink(os.path.join(root, "Data", entry), target)

    rng = random.Random(20240501)
    with open(os.path.join(root, "Data", "events.json"), encoding="utf-8") as f:
        events = json.load(f)
    with open(os.path.join(root, "Data", "rewards.json"), encoding="utf-8") as f:
        rewards = json.load(f)
    sheet = next(iter(events))
    rows = events[sheet]
    templates = [r for r in rows if "事件选项1" in r] or rows
    reward_templates = list(rewards)
    n = 0
    while len(rows) < count:
        n += 1
        row = json.loads(json.dumps(rng.choice(templates)))
        row["事件ID"] = f"GEN{n:05d}"
        row["事件描述内容"] = chinese(rng, 120, 360)
        for key in ("事件选项1", "事件选项2", "事件选项3", "事件选项4"):
            option = row.get(key)
            if not isinstance(option, dict):
                continue
            option["displayText"] = chinese(rng, 6, 30)
            if option.get("successId", "").startswith("R-"):
                continue
            reward = json.loads(json.dumps(rng.choice(reward_templates)))
            reward["奖励ID"] = f"GENR{len(rewards):05d}"
            reward["事件描述内容"] = chinese(rng, 6, 30)
            rewards.append(reward)
            option["successId"] = reward["奖励ID"]
        rows.append(row)
    with open(os.path.join(out, "Data", "events.json"), "w", encoding="utf-8") as f:
        json.dump(events, f, ensure_ascii=False, indent=2)
    with open(os.path.join(out, "Data", "rewards.json"), "w", encoding="utf-8") as f:
        json.dump(rewards, f, ensure_ascii=False, indent=2)


if __name__ == "__main__":
    main()
