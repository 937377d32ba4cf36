#pragma once

// What an edit dialog is opened for; the opener sets it before showing it.
enum class EditMode {
    Add, // a new row
    Change, // the row the opener's list shows as current
};

// What a directory list is shown for: browsing from the main menu, or picking
// a row that the list writes straight into one opener's fields.
enum class PickFor {
    Browse, // changing, adding and deleting rows; nothing handed out
    PositionWorker, // the position dialog's worker (workers list)
    PositionHelper, // a helper of the position, with his hours (workers list)
    PositionOperation, // the position dialog's operation (price list)
    WorkEntry, // the work entry dialog's worker (workers list) or group (groups list)
    PaintingOperator, // the painting operator dialog's operator (workers list)
    OperationPrice, // the operation price dialog's product or operation kind
};
