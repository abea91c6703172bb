# The python twins' driver. With "serve": one run of main for each line read, answered with its
# processor time and result. Else the best of N runs (the first argument, 3 when none), printed
# with the result.
import sys, time

def run(main):
    if len(sys.argv) > 1 and sys.argv[1] == "serve":
        for _ in sys.stdin:
            t = time.process_time()
            result = main()
            t = time.process_time() - t
            print(t, result, flush=True)
        return
    best = None
    for _ in range(int(sys.argv[1]) if len(sys.argv) > 1 else 3):
        t = time.process_time()
        result = main()
        t = time.process_time() - t
        best = t if best is None else min(best, t)
    print(best, result)
