# RegExp-heavy work, the same algorithm as regexp_heavy.vbs.
import re

import twin

def main():
    lines = []
    for i in range(20000):
        lines.append("user" + str(i) + "@example.com ordered " + str(i % 9) + " items on 2026-" +
                     ("0" + str(i % 12 + 1))[-2:] + "-" + ("0" + str(i % 28 + 1))[-2:] + " ref#" + str(i * 31 % 1000))
    user = re.compile(r"^user(\d+)@(\w+)\.com", re.IGNORECASE)
    date = re.compile(r"(\d{4})-(\d{2})-(\d{2})")
    found = sum_days = total = 0
    for line in lines:
        if user.search(line):
            found += 1
        for m in date.finditer(line):
            sum_days += int(m.group(3))
        masked = date.sub(r"\3/\2/\1", line)
        total += len(masked)
    return "%d:%d:%d" % (found, sum_days, total)

twin.run(main)
