import QtQuick

// A row of chips that keeps within its room: short of room, the shown chips
// first come closer to their titles, down to `tightPadding` each side; still
// short, they share the room, a chip that needs less than an even share
// keeps its width and leaves the rest, and the others cut their titles short.
Row {
    id: row

    // The width the row may take.
    property real room: Infinity
    // The chips' room beside their symbol and title, as they have it and
    // at the least.
    property real padding: 8
    property real tightPadding: 4

    spacing: 5

    // The shown chips, in order.
    readonly property var chips: {
        const out = [];
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (child.visible && child.contentWidth !== undefined) out.push(child);
        }
        return out;
    }

    // The side padding every chip takes: its own where all fit, else the
    // most that lets them fit, no less than `tightPadding`.
    readonly property real chipPadding: {
        const free = room - spacing * Math.max(0, chips.length - 1)
                     - chips.reduce((sum, chip) => sum + chip.contentWidth, 0);
        const even = chips.length > 0 ? free / (2 * chips.length) : padding;
        return Math.max(tightPadding, Math.min(padding, Math.floor(even * 2) / 2));
    }

    readonly property var widths: {
        let left = room - spacing * (chips.length - 1);
        const natural = chips.map(chip => chip.contentWidth + 2 * chipPadding);
        const order = chips.map((chip, i) => i).sort((a, b) => natural[a] - natural[b]);
        const out = [];
        order.forEach((i, k) => {
            out[i] = Math.max(0, Math.min(natural[i], left / (chips.length - k)));
            left -= out[i];
        });
        return out;
    }

    onWidthsChanged: chips.forEach((chip, i) => {
        chip.sidePadding = chipPadding;
        chip.maxWidth = widths[i];
    })
}
