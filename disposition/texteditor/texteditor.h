#pragma once
// The text editor dialog of the production windows (operation texts, the
// note for purchasing): a modal dialog with one edit in the standard font
// and OK / Cancel.
#include <QString>

class QWidget;

// Shows `Text` in a dialog named `DialogName` with the title `Titel`, its
// edit named `EditName`; after OK `Text` holds the edited text (RTF when
// `Rtf`, else plain text) and the result is true. Cancel leaves `Text` as it
// was. With `Rtf` an RTF text is shown formatted, any other text as it is.
bool _Text_Bearbeiten(QWidget* Owner, const QString& DialogName, const QString& Titel, const char* EditName, bool Rtf,
                      QString& Text);
