ReDim a(1)
a(0) = "x" : a(1) = "y"
ReDim Preserve a(3)
a(3) = "z"
WScript.Echo UBound(a), a(0), a(1), a(3)