// The add-entry window's behaviour: an event and an optional clock time for the book's chosen day,
// composed into a sentence for the appointment skill, which only adds.
#pragma once

#include <optional>
#include <string>

namespace organizer {

// A typed clock time ("3:30 p.m.", "15:30", "12:15 AM", "7 pm") on the 24-hour clock as
// "h:mm:ss"; nothing when it is no clock time.
std::optional<std::string> entryTime(const std::string& typed);

// "event on date", with " at " and the time when one is given. A time in the hour after
// midnight is written with "am", so that it keeps its hour.
std::string entrySentence(const std::string& event, const std::string& date, const std::string& time);

enum class AddEntryStatus {
  NoEvent,      // no event was typed
  InvalidTime,  // the time is no clock time, or the skill took nothing from the sentence
  Added,        // the skill stored the event (or did what the sentence asked)
  NotStored,    // the skill read the event but could not write it: its reply says so
};

struct AddEntryResult {
  AddEntryStatus status = AddEntryStatus::NoEvent;
  std::string sentence;  // what was handed to the skill
  std::string reply;     // the skill's reply
};

// Checks the fields and hands the sentence for the day (`AddEntryDate`) to the appointment skill.
AddEntryResult addEntry(const std::string& event, const std::string& time, const std::string& date);

}  // namespace organizer
