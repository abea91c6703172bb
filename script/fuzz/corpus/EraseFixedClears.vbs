Dim a(1)
a(0) = 5
Erase a
WScript.Echo IsEmpty(a(0)), UBound(a)