Class Counter
Public Count
Public Sub Add(n)
Count = Count + n
End Sub
Public Function Twice()
Twice = Count * 2
End Function
End Class
Set c = New Counter
c.Add 2
c.Add 3
WScript.Echo c.Count, c.Twice()