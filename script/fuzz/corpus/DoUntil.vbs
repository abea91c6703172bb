Do Until i >= 4
i = i + 1
Loop
WScript.Echo i