#pragma once
// The format of an article dragged from the article overview: its number
// (the drag carries it as plain text as well). Position grids of documents
// accept drags of this format and insert the article.
#include <QString>

inline const QString Artikel_Ziehen_Format = QStringLiteral("application/x-moltrevo-artikelnummer");
