Dim m(1, 2)
m(1, 2) = 7 : m(0, 1) = 5
WScript.Echo UBound(m, 1), UBound(m, 2), m(1, 2), m(0, 1)