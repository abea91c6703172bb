' RegExp-heavy work: over 20,000 generated log lines, tests, extracts with sub-matches and
' replaces with group references. Returns a checksum text.
Function Main()
  Dim lines(19999), i, re, dateRe, m, ms, found, sumDays, masked, total
  For i = 0 To 19999
    lines(i) = "user" & i & "@example.com ordered " & (i Mod 9) & " items on 2026-" & _
               Right("0" & (i Mod 12 + 1), 2) & "-" & Right("0" & (i Mod 28 + 1), 2) & " ref#" & (i * 31 Mod 1000)
  Next
  Set re = New RegExp
  re.Pattern = "^user(\d+)@(\w+)\.com"
  re.IgnoreCase = True
  Set dateRe = New RegExp
  dateRe.Pattern = "(\d{4})-(\d{2})-(\d{2})"
  dateRe.Global = True
  found = 0: sumDays = 0: total = 0
  For i = 0 To 19999
    If re.Test(lines(i)) Then found = found + 1
    Set ms = dateRe.Execute(lines(i))
    For Each m In ms
      sumDays = sumDays + CInt(m.SubMatches(2))
    Next
    masked = dateRe.Replace(lines(i), "$3/$2/$1")
    total = total + Len(masked)
  Next
  Main = found & ":" & sumDays & ":" & total
End Function
