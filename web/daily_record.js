// The days' puzzles this device has made, and which of them were solved,
// kept in localStorage beside the game (one list per copy of the site), so
// that a day's puzzle loaded again that day can say it was solved already.
// Only the last few days are kept; storage that is refused keeps nothing.

const KeptDays = 7;

/**
 * @typedef {object} Day
 * @property {string} date "YYYY-MM-DD", the player's calendar date
 * @property {string} code the day's puzzle code
 * @property {boolean} solved
 */

export class DailyRecord {
  /** @param {string} place the page's address */
  constructor(place = location.href) {
    this.key = `serpina.daily ${new URL(".", place).pathname}`;
  }

  /** @returns {Day[]} */
  days() {
    try {
      const kept = JSON.parse(localStorage.getItem(this.key) ?? "[]");
      return Array.isArray(kept) ? kept.filter(isDay) : [];
    } catch {
      return [];
    }
  }

  /** @param {Day[]} days */
  write(days) {
    try {
      localStorage.setItem(this.key, JSON.stringify(days.slice(-KeptDays)));
    } catch {
      // Nothing is kept.
    }
  }

  /**
   * The date's puzzle has been made: its code, solved as before.
   * @param {string} date
   * @param {string} code
   */
  made(date, code) {
    const days = this.days();
    const before = days.find((d) => d.date === date);
    const others = days.filter((d) => d.date !== date);
    this.write([...others, { date, code, solved: before?.code === code && before.solved }]);
  }

  /**
   * A puzzle was solved: the days whose puzzle it is are solved.
   * @param {string} code
   */
  solvedCode(code) {
    const days = this.days();
    if (days.some((d) => d.code === code && !d.solved)) {
      this.write(days.map((d) => (d.code === code ? { ...d, solved: true } : d)));
    }
  }

  /** @param {string} date */
  solved(date) {
    return this.days().some((d) => d.date === date && d.solved);
  }
}

/** @param {unknown} d */
function isDay(d) {
  return (
    typeof d === "object" &&
    d !== null &&
    typeof (/** @type {Day} */ (d).date) === "string" &&
    typeof (/** @type {Day} */ (d).code) === "string" &&
    typeof (/** @type {Day} */ (d).solved) === "boolean"
  );
}

/**
 * The player's calendar date (local time) as year, month 1 to 12 and day,
 * and as "YYYY-MM-DD".
 * @param {Date} now
 */
export function calendarDay(now) {
  const year = now.getFullYear();
  const month = now.getMonth() + 1;
  const day = now.getDate();
  const pad = (/** @type {number} */ v) => String(v).padStart(2, "0");
  return { year, month, day, date: `${year}-${pad(month)}-${pad(day)}`, german: `${pad(day)}.${pad(month)}.${year}` };
}
