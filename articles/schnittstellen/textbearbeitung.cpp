/*
 * Forwards the editing of a dataset field or of a plain string to the article area's text dialog,
 * and registers itself for ITextbearbeitung.
 */
#include "articles/schnittstellen/textbearbeitung.h"

#include "articles/reiter/dialoge.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

bool TTextbearbeitung::Feld_Bearbeiten(QWidget* Besitzer, const TTextdialog& Dialog, mv::db::DataSet& DataSet,
                                       const QString& Feld)
{
    return _Textdialog_Feld(Besitzer, Dialog, DataSet, Feld);
}

std::optional<QString> TTextbearbeitung::Text_Bearbeiten(QWidget* Besitzer, const TTextdialog& Dialog,
                                                         const QString& Text)
{
    return _Textdialog_Text(Besitzer, Dialog, Text);
}

void Schnittstellen_Artikel_Registrieren(TFormularRegister&)
{
    // Being static, the object outlives this call, and registering a second time hands over the
    // same one.
    static TTextbearbeitung textbearbeitung;
    Schnittstellen().setzen<ITextbearbeitung>(textbearbeitung);
}
