// The appointment skill: schedule questions, storing events in "apptmnts.dat", delete requests;
// and the rewording of a stored event relative to today.
#pragma once

#include <string>

namespace Assistant {

// Answers one sentence: for a question about the user's own plans on a day ("what do I have
// tomorrow?"), that day's events from the file, storing nothing; "[ReadAppointment]" for a
// schedule question that names no day; the confirmation (with any
// conflict warning) when an event was stored; the delete reply and a blank for a delete request;
// otherwise the empty text. `prefix` goes between the program folder and the file name.
std::string GetAppointment(std::string sentence, std::string prefix);
// The same for a sentence that can only add an event (the organiser's add-entry window): a
// schedule question or a delete word in it is part of the event's text.
std::string AddAppointment(std::string sentence, std::string prefix);

// The reply of either when the event could not be written to the appointment file.
inline constexpr const char* kAppointmentNotStored = "I could not write this event to the appointment file.";

// A stored event text rewritten relative to today ("dentist today at 3:30 pm"); the date in
// `dateFormat` on other days, no date at all for a format shorter than 2 characters or holding
// "xh:". The sentence itself when it is shorter than 2 characters; empty when it holds no date.
std::string ReformatDate(const std::string& sentence, const std::string& dateFormat);

// True when the sentence asks to be reminded ("remind me to ...", "remember to ...") and names a
// date or a time: such a sentence is an appointment, even when it holds a dial word.
bool AsksForReminder(const std::string& sentence);

}  // namespace Assistant
