Sub Grow(a)
ReDim Preserve a(5)
a(5) = 1
End Sub
ReDim arr(1)
Grow arr
WScript.Echo UBound(arr), arr(5)