On Error Resume Next
Set x = New Nope
WScript.Echo Err.Number