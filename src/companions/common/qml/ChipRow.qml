import QtQuick

// A row of chips that keeps within its room: short of room, the shown chips
// share it, a chip that needs less than an even share keeps its width and
// leaves the rest, and the others cut their titles short.
Row {
    id: row

    // The width the row may take.
    property real room: Infinity

    spacing: 5

    // The shown chips, in order.
    readonly property var chips: {
        const out = [];
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (child.visible && child.naturalWidth !== undefined) out.push(child);
        }
        return out;
    }

    readonly property var widths: {
        let left = room - spacing * (chips.length - 1);
        const order = chips.map((chip, i) => i)
                           .sort((a, b) => chips[a].naturalWidth - chips[b].naturalWidth);
        const out = [];
        order.forEach((i, k) => {
            out[i] = Math.max(0, Math.min(chips[i].naturalWidth, left / (chips.length - k)));
            left -= out[i];
        });
        return out;
    }

    onWidthsChanged: chips.forEach((chip, i) => chip.maxWidth = widths[i])
}
