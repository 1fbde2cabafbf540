/*
 * Each path ends in formData().apply: an object is serialised as compact JSON and read against its
 * base folder, while a file is read by path; createWindowsFilledFrom first creates the windows
 * with an empty video source.
 */
#include "FormSample.h"

#include "Environment.h"
#include "FormBinding.h"
#include "Program.h"
#include "Unit1.h"

#include <QJsonDocument>

void fillForm(TForm1& form, const QJsonObject& sample, const QDir& base)
{
    form.formData().apply(readFormResume(QJsonDocument(sample).toJson(QJsonDocument::Compact), base));
}

void fillFormFromFile(TForm1& form, const QString& path) { form.formData().apply(readFormResumeFile(path)); }

void createWindowsFilledFrom(const QString& path)
{
    Environment env;
    env.videoSource = {};
    createWindows(env);
    fillFormFromFile(*Form1, path);
}
