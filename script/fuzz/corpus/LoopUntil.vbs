Do
i = i + 2
Loop Until i >= 5
WScript.Echo i