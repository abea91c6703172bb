Sub Inc(a)
a = a&+ 1
End Sub
Dim arr(2)
arr(1) = 5
Inc arr(1)
Call Inc(arr(1))
Inc (arr(1))
WScript.Echo arnc()