If Null Then
WScript.Echo "t"
Else
WScript.Echo "f"
End If