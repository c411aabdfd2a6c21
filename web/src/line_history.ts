// The input line's history, browsed with Up and Down as in the window: the lines typed so far
// after an empty one, a line not added twice in a row, Up stopping at the oldest line and Down
// at the newest.

export class LineHistory {
  private lines: string[] = [''];
  private at = 0;

  // A line about to run, as it runs (blanks tidied).
  add(line: string): void {
    if (line !== this.lines[this.lines.length - 1]) this.lines.push(line);
    this.at = this.lines.length;
  }

  // The line for the Up or Down key.
  up(): string {
    if (this.at > 1) --this.at;
    return this.current();
  }

  down(): string {
    ++this.at;
    if (this.at >= this.lines.length) this.at = this.lines.length - 1;
    return this.current();
  }

  private current(): string {
    this.at = Math.min(Math.max(this.at, 0), this.lines.length - 1);
    return this.lines[this.at];
  }
}
