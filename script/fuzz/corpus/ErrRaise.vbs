On Error Resume Next
Err.Raise 1000, "Mine", "My text"
WScript.Echo Err.Number, Err.Source, Err.Description
Err.Raise 9
WScript.Echo Err.Number, Err.Description