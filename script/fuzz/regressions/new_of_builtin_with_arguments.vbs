Class Cls
End Class
Set a = New Cls : Set b = a : Set c = New Cos
Wg