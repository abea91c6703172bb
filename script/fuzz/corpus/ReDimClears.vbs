ReDim a(1)
a(0) = 1
ReDim a(2)
WScript.Echo IsEmpty(a(0)), UBound(a)