#pragma once
// The two dialogs for the processing text (BEARBEITUNG) of note positions:
// TFLiefLieferant_Apl ("Bearbeitung: Arbeitsgang übernehmen"): the work
// steps of an article (ARBEIT_A) to mark; "Übernehmen" hands the texts of
// the marked steps, in the order they were marked and one per line, back
// as its choice (_Auswahl_Von, the texts as number; "Abbrechen": nothing).
// TFBearbeitungAendern ("Bearbeitung ändern"): one text for a range of
// positions; the range comes as its key (first and last position) or
// through _Bereich_Setzen and goes back as its choice: the text as number,
// the first position as name, the last as addition ("Schließen": nothing).
#include <QList>
#include <QStringList>

#include "core/forms/quorform_mv.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
namespace mv::db {
class Transaction;
}

class TFLiefLieferant_Apl : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefLieferant_Apl")
public:
    explicit TFLiefLieferant_Apl(QWidget* owner = nullptr);

    // reads the work steps of the article
    void _Artikel_Setzen(const QString& ArtikelNr);
    void btn_UebernehmenClick();
    void btn_AbbrechenClick();
    // the texts joined as the caller gets them: each after a line break,
    // the whole trimmed
    static QString Arbeitsgaenge_Text(const QStringList& Texte);

    QLabel* lbl_Titel;
    QTableWidget* grd_Arbeitsgaenge;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* ta_Lokal;

private:
    // the rows in the order they were marked
    QList<int> m_markiert;
};

class TFBearbeitungAendern : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFBearbeitungAendern")
public:
    explicit TFBearbeitungAendern(QWidget* owner = nullptr);

    void _Text_Setzen(const QString& Text);
    void _Bereich_Setzen(int VonPos, int BisPos);
    void btn_UebernehmenClick();

    QLineEdit* tVonPos;
    QLineEdit* tBisPos;
    QPlainTextEdit* tBearbeitung;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Schliessen;
};
