// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A parameter dialog whose fields and boxes are bound to the values of a record.

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/glass_table.h"
#include "foundation/records.h"
#include "ui/dialogs/field_meaning.h"

// The reasons a glass or a type field is refused (defined with the dialog).
QString GlassReason();
QString SurfaceTypeReason();

class QCheckBox;
class QLineEdit;
class QPushButton;

// Shows the values as texts when fields are bound; takes them back only through TakeFields,
// which either sets every bound value or refuses the first bad field with a message and keeps
// the dialog open. A field or box whose text or state is the one shown gives back the value it
// was bound to, exactly: what is shown is rounded, what is kept is not.
class TFieldDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TFieldDialog)

public:
    explicit TFieldDialog(QWidget* owner);

    // `check` gives the reason a parsed value cannot be used, or an empty text.
    using RealCheck = std::function<QString(HReal)>;
    void BindReal(QLineEdit* edit, HReal& value, int decimals, int width, RealCheck check = {});

    // Whole numbers from min to max; `reason` is shown for anything else.
    template <class Int>
    void BindInteger(QLineEdit* edit, Int& value, int width, long long min, long long max,
                     const QString& reason) {
        BindInteger(edit, static_cast<long long>(value), width, min, max, reason,
                    [&value](long long v) { value = static_cast<Int>(v); });
    }

    // A glass number, with the glass's name and indices shown beside the field.
    template <class Int>
    void BindGlass(QLineEdit* edit, Int& value, int width) {
        BindInteger(edit, value, width, 1, GlassCount, GlassReason());
        ShowMeaningBeside(edit, GlassMeaning);
    }
    // A surface or side type, with what it does to a ray shown beside the field.
    template <class Int>
    void BindSideType(QLineEdit* edit, Int& value, int width) {
        BindInteger(edit, value, width, type_Refraction, type_End, SurfaceTypeReason());
        ShowMeaningBeside(edit, SideTypeMeaning, SideTypeLegend());
    }

    // The box stores 1 when checked and 0 when not, once its state was changed.
    void BindBox(QCheckBox* box, std::int16_t& word);

    // A test across fields, run after every field was read; it names the field to blame
    // and the reason, or returns nullptr.
    using RecordCheck = std::function<QLineEdit*(QString& reason)>;
    void AddRecordCheck(RecordCheck check);

    // A test across fields that does not refuse: once every field was taken, a text it gives
    // is shown to the user, and the values are kept all the same.
    using RecordWarning = std::function<QString()>;
    void AddRecordWarning(RecordWarning warning);

    // The button closes the dialog with `code` once the fields are taken.
    void AcceptWith(QPushButton* button, int code);
    // The button closes the dialog with `code` and takes nothing.
    void CloseWith(QPushButton* button, int code);

    bool TakeFields();

    // Runs the dialog modally; the cancelled dialog (Escape, closing) gives 2.
    int Run();

private:
    struct Field {
        QLineEdit* edit;
        std::function<QString()> take;  // empty text when taken, else the reason
    };

    void BindInteger(QLineEdit* edit, long long value, int width, long long min, long long max,
                     const QString& reason, std::function<void(long long)> store);
    void Bind(QLineEdit* edit, const QString& shown, std::function<QString(const QString&)> read);
    void Refuse(QLineEdit* edit, const QString& reason);
    QString FieldName(QLineEdit* edit) const;

    std::vector<Field> fields_;
    std::vector<std::function<void()>> boxes_;
    std::vector<RecordCheck> recordChecks_;
    std::vector<RecordWarning> recordWarnings_;
};

// Reasons shared by several dialogs.
QString NotARealReason();
QString GlassReason();
QString SurfaceTypeReason();
