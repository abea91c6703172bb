ReDim m(1, 1)
m(1, 1) = 4
ReDim Preserve m(1, 3)
m(0, 3) = 9
WScript.Echo m(1, 1), m(0, 3), UBound(m, 2)