# Dictionary-heavy work, the same algorithm as dictionary_heavy.vbs.
import twin

def main():
    words = ["word%d" % i for i in range(50)]
    d = {}
    for i in range(200000):
        w = words[(i * 7 + i // 13) % 50] + str(i % 97)
        if w in d:
            d[w] = d[w] + 1
        else:
            d[w] = 1
    hits = 0
    for i in range(200000):
        if ("word%d" % (i % 60)) + str(i % 97) in d:
            hits += 1
    for i in range(0, 97, 3):
        k = "word1" + str(i)
        if k in d:
            del d[k]
    total = 0
    for k in list(d.keys()):
        total += d[k]
    return "%d:%d:%d" % (len(d), total, hits)

twin.run(main)
