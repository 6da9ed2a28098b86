#pragma once
// Two small windows of the article master:
// - TFZolltarifnummernArtikelGruppen ("Einpflegen der Zolltarifnummern über
//   Warengruppen"): the articles of an article group; a customs tariff
//   number is assigned to (or removed from) the marked articles, each
//   article written and committed on its own, so that a failure leaves the
//   articles before it assigned and goes on with the next one;
// - TFFremdSprachTextUebernahme: shows a description in a foreign language
//   and asks whether to take it over ("Übernehmen" OK, "Abbrechen" Cancel).
#include <QList>

#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

class TFZolltarifnummernArtikelGruppen : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZolltarifnummernArtikelGruppen")
public:
    Q_INVOKABLE explicit TFZolltarifnummernArtikelGruppen(QWidget* owner = nullptr);

    // the articles of the group (the marks are cleared)
    void Gruppe_Waehlen(int gruppe);
    // "Zolltarifnummer zuweisen" (the current customs tariff number) and
    // "Zolltarifnummer aufheben" (0) for the marked articles, after asking
    void Zuweisen();
    void Aufheben();
    void Alles_Markieren();

    QTreeWidget* tv_Warengruppen;
    // the articles (the kit's grid under its name here); the number of
    // rows shows in the kit's lbl_Anzahl
    mv::comp::TwowDBGrid* grd_Artikel;
    QTableWidget* grd_Zolltarif;
    QPushButton* btn_Zuweisen;
    QPushButton* btn_Aufheben;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;

private:
    void zuordnen(const QString& text, int nummer);
    int m_gruppe = -1;
};

class TFFremdSprachTextUebernahme : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFFremdSprachTextUebernahme")
public:
    Q_INVOKABLE explicit TFFremdSprachTextUebernahme(QWidget* owner = nullptr);
    Q_INVOKABLE void _Text_Anfuegen(const QString& text);

    QTextEdit* re_Text;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};
