#pragma once
// TTextbausteineDM: the standard header and footer texts of new documents.
// The quotation, order, delivery-note, invoice, enquiry and purchase-order
// forms ask it for the text a new document starts with: the row of VORSPANN
// (header) or NACHSPAN (footer) flagged as the standard of the document's
// kind, or, for a document derived from its predecessor, the text it took
// over when the settings say so. The settings dialog assigns the standard
// texts through it.
//
// Document kinds: 0 quotation, 1 order, 2 customer delivery note, 3 invoice,
// 4 enquiry, 5 purchase order, 6 delivery note to a supplier; text kinds
// 1 header, 2 footer.
//
// One instance, TextbausteineDM, created by the program block with the other
// data modules (registered as "TTextbausteineDM"); _TextbausteineDM() makes
// it on first use when the program has none.
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Statement;
class Transaction;
}

// the header and footer text a new document starts with
struct TVorUndNachspann {
    QString Vorspann;
    QString Nachspann;
};

class TTextbausteineDM : public QObject {
    Q_OBJECT
public:
    explicit TTextbausteineDM(QObject* owner = nullptr);
    ~TTextbausteineDM() override;

    // The text a new document of the kind starts with. `Text` is the text
    // the document holds now (taken over from its predecessor, or empty).
    // Kinds 1, 2, 3, 5 and 6 keep `Text` unchanged when the take-over
    // setting of the kind and text kind is "J" (upper-cased, trimmed);
    // otherwise the flagged standard text is read ("" when none is flagged).
    // Another kind or text kind gives "" without reading. A database error
    // answers Fehler ("Es ist ein Problem beim Laden des Textbausteins
    // aufgetreten.") and shows nothing.
    TErgebnis<QString> _Get_Standard_Textbaustein(int Belegart, int Textart, const QString& Text);

    // Header (text kind 1) and footer (text kind 2) of a new document of the
    // kind, each as _Get_Standard_Textbaustein gives it from the document's
    // present text; the first read that fails is the answer.
    TErgebnis<TVorUndNachspann> _Get_Standard_Vor_Und_Nachspann(int Belegart, const QString& Vorspann = QString(),
                                                                const QString& Nachspann = QString());

    // Makes the text with the number the standard of the kind: the flag is
    // cleared in every row and set in that one, in one transaction. Nummer
    // below 1 only clears it. Fehler ("Problem beim Zuweisen des
    // Textbausteins.") on a database error (rolled back); Abgebrochen for a
    // kind or text kind that does not exist (nothing is changed then).
    TErgebnis<> _Standardtext_Setzen(int Belegart, int Textart, int Nummer);

    // the flag column of a document kind ("" for other values)
    static QString Flagspalte(int Belegart);
    // the table of a text kind: VORSPANN, NACHSPAN ("" for other values)
    static QString Tabelle(int Textart);
    // the text column of a text kind: VORSPANNTEXT, NACHSPANNTEXT
    static QString Textspalte(int Textart);
    // the take-over setting of kind and text kind, as the core holds it
    // (empty for kinds that never take over)
    static QString Uebernahme_Einstellung(int Belegart, int Textart);

    mv::db::Transaction* IBTa;
    mv::db::Statement* IBSQL;

private:
    void binden();
};

// the one instance (nullptr while the program has none)
inline TTextbausteineDM* TextbausteineDM = nullptr;

// the instance, created on first use (owned by the application)
TTextbausteineDM* _TextbausteineDM();
