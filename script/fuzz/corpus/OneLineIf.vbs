x = 1
If x = 1 Then WScript.Echo "a" : WScript.Echo "b" Else WScript.Echo "c"
If x = 2 Then WScript.Echo "d" Else WScript.Echo "e" : WScript.Echo "f"