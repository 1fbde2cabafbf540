#pragma once
// Filling the entry window, as the report tests do before a generation.
#include "FormBinding.h"
#include "FormSample.h"
#include "Unit1.h"

#include "ui/PictureBox.h"

#include <QDir>
#include <QJsonDocument>
#include <QTest>

inline const QString kFull = QStringLiteral(SOVRANEL_SAMPLES_DIR "/full.json");

// "@full" is the full sample; anything else a JSON object in the form's data format, put on
// top of what the form holds: the form's résumé as a data file with the object's keys put over
// it, read whole. The photo stays as the form has it unless the object names one.
inline void fill(const QByteArray& json)
{
    if (json == "@full") {
        fillFormFromFile(*Form1, kFull);
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    QVERIFY2(doc.isObject(), qPrintable(error.errorString()));
    FormBinding& binding = Form1->formData();
    const core::Resume now = binding.storedResume();
    QJsonObject merged = QJsonDocument::fromJson(core::writeResume(now)).object();
    merged.remove(QStringLiteral("Image1"));
    const QJsonObject keys = doc.object();
    for (auto it = keys.begin(); it != keys.end(); ++it)
        merged.insert(it.key(), it.value());
    FormResume read = readFormResume(QJsonDocument(merged).toJson(QJsonDocument::Compact),
                                     QDir(QStringLiteral(SOVRANEL_SAMPLES_DIR)));
    if (!keys.contains(QStringLiteral("Image1")) && !now.photo.isEmpty()) {
        read.resume.photo = binding.resume().photo;
        read.photo = Form1->Image1->image();
        read.storedPhoto = now.photo.bytes;
    }
    binding.apply(read);
}
