#pragma once
// Many résumés in one run, on several processes.

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace pdf {

// What became of one input: the lines for standard output (the review's findings) and for
// standard error (why it failed), each line ending in "\n".
struct Outcome {
    bool failed = false;   // could not be read or written
    bool findings = false; // the review found something
    QByteArray out;
    QByteArray err;
};

// Works through the inputs of a run; made once in each process that takes inputs.
using Worker = std::function<Outcome(int index)>;

struct BatchReport {
    int failed = 0;
    int withFindings = 0;
};

// Runs inputs 0 … count-1 on `processes` processes (forked before any toolkit object exists;
// each makes its worker with `makeWorker` and then takes the next input not yet taken), or in
// this process when one is enough. Every outcome's lines are printed in the inputs' order,
// whatever order they finish in. A process that dies leaves its input failed, with a line
// that says so, and the others go on. `progress` hears how many are done so far.
BatchReport runBatch(int count, int processes, const std::function<Worker()>& makeWorker,
                     const std::function<QByteArray(int index, const QString& why)>& crashLine,
                     const std::function<void(int done, int total)>& progress);

} // namespace pdf
