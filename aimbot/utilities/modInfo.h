// The bot's text and page utilities: rich text to HTML, the page reader, the date-text editors and
// the clean-up of a user-profile page as the chat service serves it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/net/WebFetch.h"

namespace modInfo {

// The HTML of the body of a rich text (RTF) as a rich text box holds it: conversion starts at the
// line that begins with "\deflang"; paragraphs are joined with "<br>"; "\b" and "\i" open bold and
// italic runs that "\plain" and a closing brace close; typographic quotes, dashes, bullets, tabs
// and "\'hh" escapes become their Windows-1252 characters; fonts, sizes and colours are dropped.
// "<", ">" and "&" of the text are escaped. "" when no line begins with "\deflang" or no line
// after it begins with "\par".
std::string RtfToHtml(std::string_view richText);

// The page reader's rules: http and https addresses, a page cut at 2 MB, a 30-second time-out.
net::FetchRules PageRules();
// Reads the page at `url` through `fetcher` and calls `done` once, later, with its content as
// Windows-1252 text: cut at the fetcher's size limit, "" when the address is not an http or https
// address or the page cannot be read.
void FetchUrl(net::WebFetcher& fetcher, std::string_view url, std::function<void(std::string)> done);

// Drops the day names ("Mon " ...), writes the month names as numbers ("Jan " becomes "1/") and
// removes the current year: "Mon Jan 15 10:30:00 2024" gives "1/15 10:30:00 " in 2024.
std::string ShortDateText(std::string_view text, int currentYear);
// The same with the year of today's date.
std::string ShortDateText(std::string_view text);
// Removes "Sun " and then the month numbers "1/" to "12/", in that order.
std::string StripDateParts(std::string_view text);

// Removes the page frame, the icons, headings and the icon legend from a profile page; line
// breaks outside the legend stay. Changes `text` and returns it.
std::string& ProfileHtmlClean(std::string& text);
// Removes the page frame, icons, line breaks, headings, bold runs and the user-name label from a
// profile page, then every occurrence of the bot's own screen name as the server formats it
// (nothing when it is still empty). Changes `text` and returns it.
std::string& ProfileHtmlStrip(std::string& text, std::string_view ownScreenName);

}  // namespace modInfo
