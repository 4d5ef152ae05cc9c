import QtQuick

// The calendar widget of the board: the month calendar.
MonthGrid {}
