#pragma once

// Days as the backend counts them: a day runs from 04:00 to 04:00 Berlin time, weeks start on
// Monday, and a day travels as its key "yyyy-MM-dd".

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace FakeBackendTool {

const QTimeZone &berlin();

// The day an instant belongs to: before 04:00 Berlin time it is still the day before.
QDate dayOf(const QDateTime &instant);

// The instant at a wall-clock time of a day, in Berlin.
QDateTime berlinAt(QDate day, QTime time);

// Berlin wall-clock time of an instant.
QTime berlinTime(const QDateTime &instant);

QString keyOf(QDate day);

// The day of a key, or none when the text is no valid "yyyy-MM-dd".
std::optional<QDate> dayOfKey(const QString &key);

QDate weekStart(QDate day);
bool isWeekend(QDate day);

// "Montag" … "Sonntag".
QString germanWeekday(QDate day);

} // namespace FakeBackendTool
