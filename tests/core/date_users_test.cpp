// The three places that turn date serials into calendar days agree on every sampled serial,
// negative ones included: the script's date values (CStr of a date), its date functions (Year,
// Month, Day, Hour, Minute, Second, Weekday) and the canonical date texts (Y2KFix), each against
// the standard library's calendar.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>

#include "base/Calendar.h"
#include "core/App.h"
#include "core/Y2KFix.h"
#include "script/ScriptControl.h"
#include "tests/support/RecordingUi.h"

namespace {

namespace chr = std::chrono;
using vel::calendar::DateTime;

int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// What a serial means: whole days counted from 30 Dec 1899 (back for negative serials), the
// fraction a time of day, rounded to the nearest second.
DateTime reference(double serial, int& weekday) {
  const double whole = std::trunc(serial);
  const int64_t seconds = std::llround((whole + std::fabs(serial - whole)) * 86400.0);
  const int64_t day = floorDiv(seconds, 86400);
  const chr::sys_days civil{chr::days(day - 25569)};
  const chr::year_month_day ymd(civil);
  weekday = int(chr::weekday(civil).c_encoding()) + 1;
  const int64_t rest = seconds - day * 86400;
  return {int(ymd.year()),  int(unsigned(ymd.month())), int(unsigned(ymd.day())),
          int(rest / 3600), int(rest / 60 % 60),        int(rest % 60)};
}

std::string text(const DateTime& d) {
  std::ostringstream out;
  out << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":" << d.second;
  return out.str();
}

std::string text(const std::optional<DateTime>& d) {
  return d ? text(*d) : "no date";
}

TEST(DateUsers, AgreeOnEverySampledSerial) {
  core::App app(std::make_shared<testing_support::RecordingUi>());
  script::ScriptControl host;
  ASSERT_TRUE(host.AddCode(
      "Function Parts(serials)\r\n"
      "  Dim out(), i, d\r\n"
      "  ReDim out(UBound(serials))\r\n"
      "  For i = 0 To UBound(serials)\r\n"
      "    d = CDate(serials(i))\r\n"
      "    out(i) = Array(Year(d), Month(d), Day(d), Hour(d), Minute(d), Second(d), Weekday(d), CStr(d))\r\n"
      "  Next\r\n"
      "  Parts = out\r\n"
      "End Function\r\n"));

  std::vector<int64_t> days;
  for (int64_t day = -657434; day <= 2958465; day += 173) days.push_back(day);
  for (int64_t day = -3; day <= 3; ++day) days.push_back(day);
  const double fractions[] = {0, 0.25, 0.5, 0.75, 0.4999999, 0.0000001, 0.9999999, 0.99999999, 0.999994};

  std::vector<std::string> faults;
  auto fault = [&](double serial, const std::string& who, const std::string& got, const std::string& want) {
    if (faults.size() < 8) {
      std::ostringstream out;
      out.precision(17);
      out << serial << ": " << who << " gives " << got << ", the calendar " << want;
      faults.push_back(out.str());
    } else {
      faults.push_back({});
    }
  };
  size_t serials = 0;
  for (int64_t day : days) {
    // Y2KFix counts whole days from day zero.
    const std::string moved = core::Y2KFix::Y2KDateAdd("d", static_cast<double>(day), "12/30/1899");
    int weekday = 0;
    const DateTime want = reference(static_cast<double>(day), weekday);
    const std::optional<DateTime> y2k = core::Y2KFix::readDate(moved);
    if (text(y2k) != text(want) || core::Y2KFix::Y2KWeekday(moved) != weekday)
      fault(static_cast<double>(day), "Y2KDateAdd", moved, text(want));

    // One script call a day, for the day's serials.
    std::vector<double> daySerials;
    std::vector<script::Value> values;
    for (double fraction : fractions) {
      const double serial =
          day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
      if (serial < vel::calendar::kMinSerial || serial >= vel::calendar::kMaxSerial + 1) continue;
      daySerials.push_back(serial);
      values.push_back(script::Value::dbl(serial));
    }
    std::vector<script::Value> args{script::makeArray(std::move(values))};
    const script::Value results = host.Run("Parts", args);
    ASSERT_EQ(host.Error().Number, 0) << day << ": " << host.Error().Description;
    for (size_t k = 0; k < daySerials.size(); ++k) {
      const double serial = daySerials[k];
      ++serials;
      const DateTime expected = reference(serial, weekday);
      const std::vector<script::Value>& parts = results.asArray()->data()[k].asArray()->data();
      std::vector<int> numbers;
      for (int i = 0; i < 7; ++i) numbers.push_back(parts[i].toLong());
      const DateTime functions{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
      if (text(functions) != text(expected) || numbers[6] != weekday)
        fault(serial, "the date functions", text(functions), text(expected));

      // CStr writes the date unless the day is zero, and the time unless it is midnight.
      const std::string written = parts[7].toString();
      std::optional<DateTime> read = core::Y2KFix::readDate(written);
      if (read && written.find('/') == std::string::npos) read->year = 1899, read->month = 12, read->day = 30;
      if (text(read) != text(expected)) fault(serial, "CStr", written, text(expected));
    }
  }
  EXPECT_GT(serials, 150000u);
  EXPECT_TRUE(faults.empty()) << faults.size() << " disagreements, the first:\n"
                              << [&] {
                                   std::string s;
                                   for (const auto& f : faults)
                                     if (!f.empty()) s += f + "\n";
                                   return s;
                                 }();
}

}  // namespace
