#pragma once
// Reading project files: the XML text of our own report format (see
// README.md). Every fault raises ReportError with the file, line and column.
#include <QString>
#include <memory>

#include "platform/report/model.h"

namespace mv::report {

// the format's name and the version this engine reads
inline constexpr const char* kProjectRootElement = "reportproject";
inline constexpr int kProjectVersion = 1;
// the deepest nesting of <detail> elements the reader takes
inline constexpr int kMaxDetailDepth = 64;

std::unique_ptr<ProjectDef> readProjectFile(const QString& path);
// sourceName names the text in error messages
std::unique_ptr<ProjectDef> readProjectText(const QString& text, const QString& sourceName = QString());

} // namespace mv::report
