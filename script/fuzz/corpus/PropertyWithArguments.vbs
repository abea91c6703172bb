Class Lst
Private m(3)
Public Default Property Get Item(i)
Item = m(i)
End Property
Public Property Let Item(i, v)
m(i) = v
End Property
End Class
Set l = New Lst
l.Item(2) = "two"
l(1) = "one"
WScript.Echo l(2), l.Item(1)