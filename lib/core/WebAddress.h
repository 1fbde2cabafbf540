#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace core {

// A web address as the profile keeps it (LinkedIn, a site or portfolio). People write it in
// many ways: "linkedin.com/in/ana", "www.ana.com.br", "https://ana.dev/trabalhos?p=2". It is
// taken with or without "https://" (or "http://") and "www.", blanks around it dropped, and
// kept with its scheme: "https://" when none was written. A host is two or more names joined
// by dots, letters, digits and hyphens (accented letters too), and ends in a name of letters
// alone; a port may follow. No blank, control character or "@" before the path (an address
// that hides another host in front of an "@" is no link to give a recruiter), no other scheme
// (mailto:, ftp:, javascript:).

// The address as kept, with its scheme; nothing when the text is no web address. The empty
// text is none either: a caller that allows an empty field checks that first.
std::optional<QString> webAddress(QStringView text);

inline bool isWebAddress(QStringView text) { return webAddress(text).has_value(); }

} // namespace core
