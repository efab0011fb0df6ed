#pragma once

class QSettings;
class QString;
class WzQOptions;

// Writes every key WzQOptions::loadSettings reads, in the form it reads back. The group is
// written by the maker's other programs, never by these; tests build settings files with this.
void writeEquationOptionsSettings(
    const WzQOptions &options, QSettings &settings, const QString &group);
