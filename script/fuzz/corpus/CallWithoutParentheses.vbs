Sub Show(a, b)
WScript.Echo a & b
End Sub
Show "x", "y"
Show ("p"), "q"
Call Show(1, 2)