// The buttons as the module counts them: 0 left, 1 right, 2 middle.
export const Button = Object.freeze({ Left: 0, Right: 1, Middle: 2 });
/** @typedef {(typeof Button)[keyof typeof Button]} Button */
