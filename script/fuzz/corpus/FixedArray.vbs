Dim a(2)
a(0) = 1 : a(2) = 3
WScript.Echo UBound(a), a(0), a(2), IsEmpty(a(1))