' Dictionary-heavy work: counts 200,000 generated words, looks each up again, renames and
' removes some keys, then sums the counts in key order. Returns a checksum text.
Function Main()
  Dim words(49), i, d, w, total, k, keys, hits
  For i = 0 To 49
    words(i) = "word" & i
  Next
  Set d = CreateObject("Scripting.Dictionary")
  For i = 0 To 199999
    w = words((i * 7 + i \ 13) Mod 50) & (i Mod 97)
    If d.Exists(w) Then
      d(w) = d(w) + 1
    Else
      d.Add w, 1
    End If
  Next
  hits = 0
  For i = 0 To 199999
    If d.Exists("word" & (i Mod 60) & (i Mod 97)) Then hits = hits + 1
  Next
  For i = 0 To 96 Step 3
    If d.Exists("word1" & i) Then d.Remove "word1" & i
  Next
  total = 0
  keys = d.Keys
  For Each k In keys
    total = total + d(k)
  Next
  Main = d.Count & ":" & total & ":" & hits
End Function
