Class Ac
Public Items(2)
End Class
Set a = New Ac
a.Items(1) = "x"
WScript.Echo a.Items(1), UBound(a.Items)